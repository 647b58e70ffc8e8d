// Turtle: a room item the child carries about. Picked up it draws in ("in") and hangs
// weightless; let go it comes out ("out"), sinking slowly (gravity 0.3), then idles.
// Picked up again while coming out, it stops that and draws in again.
#pragma once

#include "minigames/rooms/drag_item.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/scene/routine.h"

class Turtle : public DragItem {
    TOY_TYPE(Turtle)

public:
    struct Animations {
        static constexpr const char* IN = "in";
        static constexpr const char* OUT = "out";
        static constexpr const char* IDLE = "idle";
    };
    static constexpr float SINKING_GRAVITY = 0.3f;

    void onCreate() override;
    // Registration only.
    void onStart() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    toy::Ref<toy::SkeletonAnimation> skeletonAnimation;
    // Its own body (the base's `rigidbody2D` is the one content sets for the drag).
    toy::Ref<toy::Rigidbody2D> rigidbody2D;
    bool isTouching = false;

private:
    toy::Routine comeOut();
};
