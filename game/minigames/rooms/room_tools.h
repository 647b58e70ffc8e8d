// RoomTools: what the doll-house rooms share: effects played by tag through the scene's
// AudioManager (volume 1, pitch 1; one warning a run when the scene has none), alpha and
// volume fades, the main camera, and a duration read from a puppet's animations.
#pragma once

#include <string>

#include "toy/anim/skeleton_animation.h"
#include "toy/audio/audio_source.h"
#include "toy/render/camera.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/run_static.h"
#include "toy/tween/tween_handle.h"

class RoomTools {
public:
    RoomTools() = delete;

    static void PlayClip(const std::string& tag);
    static toy::TweenHandle FadeAlpha(toy::SpriteRenderer& sprite, float alpha, float seconds);
    static toy::TweenHandle FadeVolume(toy::AudioSource& source, float volume, float seconds);
    // The main camera; null with one warning naming `who`.
    static toy::Camera* MainCamera(const toy::Component& who);
    // Seconds of the puppet's animation `name`; 0 with one warning when it has none.
    static float AnimationDuration(toy::SkeletonAnimation* puppet, const std::string& name);
    // Sets `name` on track 0; a missing puppet is skipped (its owner reported it).
    static void SetAnimation(toy::SkeletonAnimation* puppet, const std::string& name, bool loop);

private:
    static inline toy::RunStatic<bool> warnedNoAudio{false};
};
