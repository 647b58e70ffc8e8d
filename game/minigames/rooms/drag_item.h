// DragItem: the drag of every movable thing in the doll-house rooms. A finger that lands on
// the item's own collider picks it up ("drag", a small squash unless tagged "Player", drawn
// at order 100 on layer 1); the item follows that finger (`Pivot`: under it; `Delta`: at the
// grab offset), through its rigid body when it has one. On release ("undrag") it drops back
// into the physics world where it was let go, at rest (the finger's last velocity goes to
// the end-of-drag callback only), and its order (`originOrder`, 40 when that was 0). Landing on anything
// plays "drop0" or "drop1". While dragged against a screen edge (tagged "NPC", the left one named "left") it
// makes the camera glide that way. Subclasses call the base first, then read isTouch().
#pragma once

#include "input/drag_follower.h"
#include "toy/physics/collider2d.h"
#include "toy/physics/collision2d.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/ref.h"

class DragItem : public DragFollower {
    TOY_TYPE(DragItem)

public:
    static constexpr int DRAG_ORDER = 100;
    static constexpr int RELEASE_ORDER = 40;
    static constexpr int DRAG_LAYER = 1;
    static constexpr const char* EDGE_TAG = "NPC";
    static constexpr const char* LEFT_EDGE = "left";
    static constexpr const char* NO_SQUASH_TAG = "Player";

    void describe(toy::Describe& d) override;
    // Registers, then takes its own sprite renderer and its order.
    void onStart() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    void onCollisionEnter(const toy::Collision2D& collision) override;
    void onCollisionExit(const toy::Collision2D& collision) override;
    void onTriggerEnter(toy::Collider2D& other) override;
    void onTriggerStay(toy::Collider2D& other) override;
    void onTriggerExit(toy::Collider2D& other) override;

    // Gravity scale the body gets back on release.
    float gravity = 0;
    toy::Ref<toy::SpriteRenderer> spriteRenderer;
    int originOrder = 0;
    int originLayer = 0;

protected:
    // The start-up of subclasses that have their own: registration only.
    void registerWithDispatcher() { TouchHandlerInterface::onStart(); }
    // A dragged item pressing an edge makes the camera glide toward it.
    void slideAtEdge(const toy::Collider2D& other);
    static void stopSliding();

private:
    void squash();
};
