// Mermaid: a princess figure in the doll-house rooms, dragged like every room item. While
// she is active she says something happy ("happy0" to "happy2") every 6 to 9 s, starting
// over each time she is enabled. SetAnimation() gives her one of her two idles.
#pragma once

#include "minigames/rooms/drag_item.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/scene/routine.h"

class Mermaid : public DragItem {
    TOY_TYPE(Mermaid)

public:
    struct Animations {
        static constexpr const char* IDLE = "idle";
        static constexpr const char* IDLE2 = "idle2";
    };
    static constexpr int MIN_CHATTER_SECONDS = 6;
    // Exclusive: the pause is a whole number of seconds below it.
    static constexpr int MAX_CHATTER_SECONDS = 10;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    // "idle" or "idle2", even odds, looping on track 0.
    void SetAnimation();

    toy::Ref<toy::SkeletonAnimation> skeletonAnimation;

private:
    toy::Routine chatter();
};
