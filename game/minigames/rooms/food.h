// Food: a dish in the doll-house kitchen. Carried, it is a kinematic trigger and the
// princesses' mouths (`collidersMouth`) open. Let go over a mouth (the first one listed
// that it touches), it flies in, shrinks away with "straw" and grows back at its place.
// Let go anywhere else it falls, lies there 3 s, fades away in 1 s and grows back at its
// place ("Respawn"); picked up again within the 3 s it stays. While it fades or grows its
// collider is off, so it cannot be taken.
#pragma once

#include <vector>

#include "minigames/rooms/drag_item.h"
#include "toy/scene/routine.h"

class Food : public DragItem {
    TOY_TYPE(Food)

public:
    static constexpr float EAT_SECONDS = 0.5f;
    static constexpr float GROW_SECONDS = 0.3f;
    static constexpr float LYING_SECONDS = 3;
    static constexpr float FADE_SECONDS = 1;
    static constexpr int EATEN_ORDER = 60;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    // Remembers its place, then registers.
    void onStart() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    toy::Routine Eat(toy::Vec2 mouthPos);
    // Whole, opaque and touchable at its place.
    void ResetFood();

    toy::Vec2 originPos{0, 0};
    toy::Ref<toy::Collider2D> collider2D;
    // Its own body (the base's `rigidbody2D` is the one content sets for the drag).
    toy::Ref<toy::Rigidbody2D> rigidbody2D;
    std::vector<toy::Ref<toy::Collider2D>> collidersMouth;

private:
    toy::Routine Respawn();
    void setMouthsOpen(bool open);
    // Shrunk to nothing at its place, opaque, asleep and unturned, then growing back.
    void growBackAtPlace();
    void setSolid(bool solid);
};
