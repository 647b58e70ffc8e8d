// Pet: the bathroom's pet. From the end of its first frame it hears every pooled element go:
// the last mud or soap brings "complete" and a burst, the last drop "complete" and
// finishWashCallback, each a happy reaction (0.5 s apart at most). Content starts generateDirt.
// With a puppet it looks dirty while mud stands; a pet that is not live ignores removals.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "minigames/pet_bathroom/wash_element.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

class Pet : public toy::Behaviour {
    TOY_TYPE(Pet)

public:
    using FinishWashCallback = std::function<void()>;

    struct Animations {
        static constexpr const char* IDLE = "idle";
        static constexpr const char* DIRTY = "dirty";
        static constexpr const char* HAPPY = "happy";
    };

    static constexpr const char* PET_TAG = "NPC";
    static constexpr int MUD_SPOTS = 15;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    // The happy reaction: the sound (and animation) `anim`, then 0.5 s before the next one.
    toy::Routine SetAnim(std::string anim);
    // Places the mud spots, one attempt a frame, until MUD_SPOTS stand or the pool has no more.
    toy::Routine generateDirt();

    FinishWashCallback finishWashCallback;
    toy::Ref<toy::Transform> vertexA;
    toy::Ref<toy::Transform> vertexB;
    toy::Ref<toy::Transform> ParentObjs;
    // 0: the mud is all gone; 1: the soap is all gone.
    std::vector<toy::Ref<toy::ParticleSystem>> particleOnComplete;
    bool canChangeAnim = true;
    // Optional: dirty while mud stands, happy in a reaction, idle otherwise.
    toy::Ref<toy::SkeletonAnimation> petAnimation;

private:
    void onRemoveWashElement(WashElement::WashType washType);
    toy::Routine handOutDisableCallback();
    // For content: starts generateDirt.
    void StartGenerateDirt();
    void playBurst(size_t index);
};
