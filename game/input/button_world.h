// ButtonWorld: a world button pressed through its collider: sound, `pressedSprite` while held, a
// pulse (`ScaleAnimation`) or the skeleton's "button" (`SkeletonAnim`), then `onTouched` after
// `time` s. While a skeleton button plays its press (until 0.2 s after its delay) every world
// button ignores presses, as do presses over UI. `time` and `scale` are expected positive.
#pragma once

#include <memory>

#include "toy/audio/audio_source.h"
#include "toy/core/math.h"
#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class ButtonWorld : public toy::Behaviour {
    TOY_TYPE(ButtonWorld)

public:
    enum class TypeButtonWorld { None = 0, SpriteSwap = 1, ScaleAnimation = 2, SkeletonAnim = 3 };

    // False while a skeleton button plays its press: the lock all world buttons share.
    static inline toy::RunStatic<bool> corrutineFinished{true};

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerDown() override;
    void onPointerUp() override;

    TypeButtonWorld type = TypeButtonWorld::None;
    float scale = 1;
    // Seconds between the press and the action.
    float time = 0;
    std::shared_ptr<toy::Sprite> pressedSprite;
    toy::Event<> onTouched;
    toy::Vec3 originalScale{1, 1, 1};
    toy::Ref<toy::SpriteRenderer> spriteRenderer;
    std::shared_ptr<toy::Sprite> normalSprite;
    toy::Ref<toy::AudioSource> Audio;

private:
    toy::Routine action();
    void playSkeleton(const char* animation);
    void releaseLock();

    // This button took the shared lock and has not given it back yet.
    bool holdsLock_ = false;
};

TOY_ENUM_NAMES(ButtonWorld::TypeButtonWorld, "None", "SpriteSwap", "ScaleAnimation", "SkeletonAnim");
