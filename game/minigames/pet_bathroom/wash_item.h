// WashItem: a tool of the pet bathroom (sponge, towel, shower) dragged by one finger. Held, it
// sits under `moveParent`, unseen by casts, its trigger area `col` on; over the pet the sponge
// leaves soap, the shower water, and both bounce "Item" toys; the towel and the shower ruffle
// the fur. Let go, it slides back to `startParent`, its parent at creation.
#pragma once

#include "input/drag_game_object.h"
#include "toy/physics/collider2d.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/render/particle_system.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

class WashItem : public DragGameObject {
    TOY_TYPE(WashItem)

public:
    enum class ItemType { Sponge = 0, Towel = 1, Shower = 2 };

    static constexpr const char* PONYTAG = "NPC";
    static constexpr float DISTANCE_TO_SPAWN = 0.1f;
    static constexpr float TIME_TO_SPAWN = 0.1f;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    toy::Vec2 prevPos{0, 0};
    ItemType itemType = ItemType::Sponge;
    toy::Ref<toy::Transform> moveParent;
    toy::Ref<toy::Transform> spawnOrigin;
    // How far from the spray's hit a water drop may land (world units).
    float dropScatter = 0.9f;
    toy::Ref<toy::Transform> CenterPlayer;
    toy::Ref<toy::ParticleSystem> particleSystemHold;
    toy::Ref<toy::Collider2D> col;
    toy::Ref<toy::Transform> startParent;
    float timeElpse = 0;

private:
    void pickUp();
    void turnTowelAndRuffle();
    void ruffleUnderShower();
    void spawnOrBounce(toy::Vec2 touchPosition);
    // Places a soap bubble (sponge) or water drop (shower) at the hit; false when the pool is out.
    bool spawnElement(const toy::RaycastHit2D& hit);
    void bounceItem(toy::Transform& item);
    // The sponge's or the shower's sound; `spongeLoudest` caps the sponge sound's volume.
    void playToolSound(float spongeLoudest);
    void vibrate();
    void release();
    toy::Vec3 workingPoint() const;
};

TOY_ENUM_NAMES(WashItem::ItemType, "Sponge", "Towel", "Shower");
