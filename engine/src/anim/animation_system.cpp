/*
 * Advances videos, then animators, then skeletons, all by the same time step.
 */
#include "toy/anim/animation_system.h"

#include "toy/anim/animator.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/anim/video_player.h"

namespace toy {

void AnimationSystem::advance(World&, float dt) {
    videos_.advance(dt);
    animators_.advance(dt);
    skeletons_.advance(dt);
}

}  // namespace toy
