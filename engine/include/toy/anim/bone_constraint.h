// BoneConstraint: the base of behaviours that move a puppet's bones after its animations
// have posed them (eyes that look toward something, a head that follows a finger).
// While enabled it is registered with the SkeletonAnimation on its own object or the
// nearest parent, which calls updateConstraint() every frame right after applying the
// pose. A subclass that overrides onEnable or onDisable calls these as well.
#pragma once

#include "toy/anim/skeleton_animation.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

namespace toy {

class BoneConstraint : public Behaviour {
    TOY_TYPE(BoneConstraint)

public:
    // `dt`: the frame's game time in seconds.
    virtual void updateConstraint(float dt) = 0;
    // The puppet it is registered with; null while disabled or without one.
    SkeletonAnimation* skeleton() const { return skeleton_.get(); }

    void onEnable() override;
    void onDisable() override;

private:
    Ref<SkeletonAnimation> skeleton_;
};

}  // namespace toy
