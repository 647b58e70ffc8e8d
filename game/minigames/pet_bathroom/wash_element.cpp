/*
 * Carries a pooled mud spot, soap bubble or water drop through one life per activation. Enabling
 * lists it under its type and grows it; contact with the matching tool uses up timeLeft and
 * shrinks it; at zero it vanishes and deactivates itself. Disabling takes it off the list and then
 * reports the removal, so listeners see the list without it. endScale is first the size to grow to
 * and then the size that rubbing shrinks it toward.
 */
#include "minigames/pet_bathroom/wash_element.h"

#include <algorithm>

#include <glm/common.hpp>

#include "minigames/pet_bathroom/game_controller_pet_bathroom.h"
#include "toy/physics/collider2d.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(WashElement);

using Audios = GameControllerPetBathroom::GameAudios;

std::string WashElement::TagFor(WashType type) {
    switch (type) {
        case WashType::Mud:
            return SPONGETAG;
        case WashType::Soap:
            return SHOWERTAG;
        case WashType::Water:
            return TOWELTAG;
    }
    return "";
}

void WashElement::describe(toy::Describe& d) {
    d.field("washType", washType)
        .field("startParent", startParent)
        .field("particleOnDestory", particleOnDestory)
        .field("isActive", isActive)
        .field("endScale", endScale)
        .field("timeLeft", timeLeft);
}

// Starts at zero so that the first activation grows from nothing.
void WashElement::onCreate() { transform().setLocalScale(toy::Vec3(0)); }

void WashElement::onEnable() {
    isActive = true;
    object().setLayer(0);
    toy::Random& random = world().random();
    timeLeft = timeToDestroy + random.range(-0.5f, 0.5f);
    // The sprite is found in onStart, after the first enabling, so this serves reused copies: it
    // restores the alpha that vanish faded out.
    if (sprite) sprite->setColor(initialColor);
    auto& tweens = world().system<toy::TweenManager>();
    // A copy deactivated while it was still growing or fading must not keep doing so.
    tweens.kill(transform());
    if (sprite) tweens.kill(*sprite);
    ActiveList* list = listOfType();
    if (!list) return;
    list->emplace_back(this);
    toy::Transform& t = transform();
    switch (washType) {
        case WashType::Mud:
            endScale = {random.range(0.5f, 1.5f), random.range(0.5f, 1.5f), 1};
            // Once grown, a quarter of the size becomes the target for rubbing: 1.2 turns into
            // 0.3.
            tweens.scale(t, endScale, 0.1f).onComplete([this] { endScale *= 0.25f; });
            break;
        case WashType::Soap: {
            const float r = random.range(1.0f, 1.75f);
            endScale = toy::Vec3(r);
            // Swells to 2, above the largest resting size of 1.75, then settles at endScale. The
            // rubbing target is set as the settling starts, not when it ends.
            tweens.scale(t, 2, 0.25f).onComplete([this, &t] {
                world().system<toy::TweenManager>().scale(t, endScale, 0.25f);
                endScale *= 0.25f;
            });
            break;
        }
        case WashType::Water:
            endScale = toy::Vec3(1);
            tweens.scale(t, 1.5f, 0.15f).onComplete([this, &t] {
                world().system<toy::TweenManager>().scale(t, endScale, 0.15f);
                endScale *= 0.25f;
            });
            break;
    }
}

void WashElement::onStart() {
    sprite = getComponent<toy::SpriteRenderer>();
    if (sprite) initialColor = sprite->color();
}

void WashElement::onDisable() {
    // Dead references are dropped as well, or they would keep the list from ever counting as
    // empty.
    if (ActiveList* list = listOfType())
        std::erase_if(*list, [this](const toy::Ref<WashElement>& e) { return !e || e.get() == this; });
    if (disableCallback) {
        // This runs on any disabling, not only after a wash. The copy keeps the function alive if
        // the call replaces disableCallback.
        const DisableCallback callback = disableCallback;
        callback(washType);
    }
}

void WashElement::onTriggerEnter(toy::Collider2D& other) { rubbedBy(other); }

void WashElement::onTriggerStay(toy::Collider2D& other) { rubbedBy(other); }

void WashElement::rubbedBy(const toy::Collider2D& other) {
    if (isActive && other.object().compareTag(TagFor(washType))) TryingDestroying();
}

void WashElement::TryingDestroying() {
    // Once rubbed, the element no longer blocks raycasts; onEnable puts it back on layer 0.
    object().setLayer(toy::Physics2D::kIgnoreRaycastLayer);
    const float dt = world().deltaTime();
    // Dividing by the time still left makes the shrink even and lands it on endScale as time runs
    // out. From scale 1 to 0.25 with 1 s left and steps of 0.25 s, the fractions 1/4, 1/3, 1/2 and
    // 1 give 0.8125, 0.625, 0.4375 and 0.25. With no time left the fraction is 0, which avoids a
    // division by zero.
    const float fraction = timeLeft > 0 ? glm::clamp(dt / timeLeft, 0.0f, 1.0f) : 0.0f;
    transform().setLocalScale(glm::mix(transform().localScale(), endScale, fraction));
    timeLeft -= dt;
    if (timeLeft > 0) return;
    vanish();
}

void WashElement::vanish() {
    // Cleared first, so further contact is ignored and the element vanishes once per activation.
    isActive = false;
    toy::Random& random = world().random();
    const float duration = random.range(0.2f, 0.4f);
    const float volume = random.range(0.25f, 0.5f);
    switch (washType) {
        case WashType::Mud:
            Audios::Play(Audios::CleanMud, volume, 1);
            break;
        case WashType::Soap:
            Audios::Play(Audios::CleanSoap, volume, 1);
            break;
        case WashType::Water:
            Audios::Play(Audios::CleanWater, volume, 1);
            break;
    }
    toy::Transform& t = transform();
    if (toy::ParticleSystem* particles = particleOnDestory.get()) {
        particles->transform().setPosition(t.position());
        particles->play();
    }
    auto& tweens = world().system<toy::TweenManager>();
    if (toy::SpriteRenderer* picture = sprite.get()) {
        tweens.to<float>(
            *picture, [picture] { return picture->color().a; },
            [picture](const float& a) { picture->setColor(picture->color().withAlpha(a)); }, 0.0f, duration);
    }
    if (washType == WashType::Soap) {
        const toy::Vec3 here = t.position();
        const toy::Vec3 drift{here.x + float(random.range(0, 2)), here.y - random.range(0.5f, 2.0f), 0};
        // The drift is set for 2.5 s but the shrink lasts at most 0.4 s, so a bubble covers only
        // the beginning of this path.
        tweens.move(t, drift, 2.5f);
    }
    tweens.scale(t, 0, duration).onComplete([this] {
        auto& all = world().system<toy::TweenManager>();
        // The drift is still running here and the fade may be, so both are ended before the copy
        // goes back to rest.
        all.kill(transform());
        if (sprite) all.kill(*sprite);
        transform().setParent(startParent.get(), true);
        // Deactivating leads to onDisable, so the element counts as present until its shrink has
        // finished.
        object().setActive(false);
    });
}

WashElement::ActiveList* WashElement::listOfType() {
    switch (washType) {
        case WashType::Mud:
            return &mudsActive.get();
        case WashType::Soap:
            return &soapActive.get();
        case WashType::Water:
            return &waterActive.get();
    }
    return nullptr;
}
