/*
 * Stateless helpers shared by the dinner stations: varied sounds, vibration, the tweens of picking
 * up and landing, and slot filling. They reach the tweens, the random source and the device
 * through the global world, so callers pass only what is to be changed. A missing sound manager,
 * particle system, sprite or pooled item makes the step do nothing instead of failing.
 */
#include "minigames/dinner/dinner_tools.h"

#include "audio/audio_manager.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void DinnerTools::PlayClip(const std::string& tag, float vol, float pitch) {
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get())
        sounds->PlayClip(tag, vol, pitch);
}

bool DinnerTools::StationsLocked() { return *GameControllerPrincessDinner::switchingViews; }

void DinnerTools::PlayTouch() { PlayClip("touch", 1, toy::world().random().range(0.95f, 1.1f)); }

void DinnerTools::PlaySoft(const std::string& tag) {
    toy::Random& random = toy::world().random();
    // Drawn in its own statement so that volume always takes the first random number; two draws
    // inside one call would have no fixed order.
    const float vol = random.range(0.7f, 0.8f);
    PlayClip(tag, vol, random.range(0.95f, 1.1f));
}

void DinnerTools::Vibrate() { toy::world().system<toy::Device>().vibrate(30); }

toy::SequenceHandle DinnerTools::PickUpBounce(toy::Transform& t, float size, float wideX) {
    auto& tweens = toy::world().system<toy::TweenManager>();
    return tweens.sequence()
        .append(tweens.scale(t, size, 0.05f))
        .append(tweens.scaleX(t, wideX, 0.1f))
        .join(tweens.scaleY(t, 1, 0.1f))
        .append(tweens.scale(t, size, 0.05f));
}

void DinnerTools::PickUp(toy::Transform& t, toy::ParticleSystem* particles, toy::Vec2 where, float size,
                         float wideX) {
    // Leaving the slot empties it, which is what lets FillSlot put a new item there.
    t.setParent(nullptr, true);
    PlayAt(particles, where);
    Vibrate();
    // Must come before the bounce: it stops a growth or return tween that would fight over the
    // scale, and called later it would stop the bounce too.
    toy::world().system<toy::TweenManager>().kill(t);
    PlayTouch();
    PickUpBounce(t, size, wideX);
}

toy::SequenceHandle DinnerTools::LandingSquash(toy::Transform& t) {
    auto& tweens = toy::world().system<toy::TweenManager>();
    auto down = tweens.moveY(t, -0.5f, 0.12f);
    // Relative moves cancel out: an item landing at y 2 dips to 1.5 and returns to 2, wherever on
    // the dish it is.
    down.setRelative();
    auto up = tweens.moveY(t, 0.5f, 0.12f);
    up.setRelative();
    toy::SequenceHandle landing = tweens.sequence();
    landing.append(down).join(tweens.scale(t, toy::Vec3(1, 0.8f, 0), 0.12f));
    // Sounds at the lowest point, between the squash and the recovery.
    landing.appendCallback([] { PlaySoft("place"); });
    landing.append(tweens.scale(t, 1, 0.12f)).join(up);
    return landing;
}

void DinnerTools::PlayAt(toy::ParticleSystem* particles, toy::Vec2 where) {
    if (!particles) return;
    particles->transform().setPosition({where.x, where.y, 0});
    particles->play();
}

void DinnerTools::SetOrder(toy::SceneObject& object, int order) {
    if (auto* sprite = object.getComponent<toy::SpriteRenderer>()) sprite->setSortingOrder(order);
}

void DinnerTools::ReportMissing(const toy::Component& who, const char* what) {
    toy::log::error(who.typeName(), " on '", who.object().path(), "': no ", what, " in the scene");
}

void DinnerTools::FillSlot(ObjectPooling& pools, const std::string& tag, toy::Transform& slot) {
    // An occupied slot is left alone, so refilling a whole station adds items only where they were
    // taken.
    if (slot.childCount() > 0) return;
    toy::SceneObject* item = pools.GetObjPool(tag);
    if (!item) return;
    item->transform().setParent(&slot, false);
    item->transform().setLocalPosition({0, 0, 0});
    // Activated last, so that an item whose enabling starts its growth does so already centred in
    // the slot.
    item->setActive(true);
}
