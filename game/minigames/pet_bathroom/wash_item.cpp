/*
 * Turns touches on a dragged tool into washing. Each touch handler passes the touch to
 * DragGameObject first, then acts only if the tool is held and, for a move, press or lift, only
 * for the finger in `dragFingerId`. `pickUp` and `release` are a pair: what one switches on
 * (layer, trigger area, particles, fading sound) the other switches off. In between, moves drive
 * the sponge and the shower and presses drive the towel, all searching for colliders around
 * `workingPoint`. `timeElpse` and `prevPos` limit how often something is spawned or bounced.
 */
#include "minigames/pet_bathroom/wash_item.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "audio/audio_manager.h"
#include "minigames/pet_bathroom/game_controller_pet_bathroom.h"
#include "minigames/pet_bathroom/wash_object_pooling.h"
#include "minigames/salon/hair_controller.h"
#include "toy/core/log.h"
#include "toy/physics/physics2d.h"
#include "toy/platform/device.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(WashItem);

using Audios = GameControllerPetBathroom::GameAudios;

namespace {

constexpr const char* kItemTag = "Item";
constexpr int kVibrationMs = 25;

}  // namespace

// `col` and `startParent` are left out because `onCreate` finds them itself.
void WashItem::describe(toy::Describe& d) {
    DragGameObject::describe(d);
    d.field("itemType", itemType)
        .field("moveParent", moveParent)
        .field("spawnOrigin", spawnOrigin)
        .field("dropScatter", dropScatter)
        .field("CenterPlayer", CenterPlayer)
        .field("particleSystemHold", particleSystemHold);
}

void WashItem::onCreate() {
    startParent = transform().parent();
    // The first trigger collider found becomes the trigger area; solid ones are skipped. It starts
    // disabled so that a tool at rest rubs nothing. With none found `col` stays empty, which is
    // why `pickUp` and `release` test it.
    for (toy::Collider2D* collider : object().getComponentsInChildren<toy::Collider2D>(true)) {
        if (!collider->isTrigger()) continue;
        col = collider;
        collider->setEnabled(false);
        break;
    }
    if (!col) toy::log::warning("WashItem '", name(), "': no trigger collider; it removes nothing");
    if (!spawnOrigin)
        toy::log::warning("WashItem '", name(), "': no spawnOrigin; it works at its own centre");
    if (itemType == ItemType::Towel && !CenterPlayer)
        toy::log::warning("WashItem '", name(), "': no CenterPlayer; the towel turns to the right");
}

void WashItem::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    DragGameObject::onTouchBegan(touchFingerId, touchPosition);
    if (!isTouch()) return;
    pickUp();
}

void WashItem::pickUp() {
    toy::Transform& t = transform();
    t.setParent(moveParent.get(), true);
    auto& tweens = world().system<toy::TweenManager>();
    // A slide home from `release` may still be running and would pull against the drag. The kill
    // has to precede the new tweens, which run on the same transform.
    tweens.kill(t);
    // Otherwise the tool's own colliders could turn up in the overlap searches, and
    // `spawnOrBounce` looks at the first hit only.
    object().setLayer(toy::Physics2D::kIgnoreRaycastLayer);
    // A pop of 0.2 s in all (0.05 + 0.1 + 0.05): up to 1.3, stretched to 1.5 by 1.1, then back to
    // 1.3, the size kept until `release`.
    tweens.sequence()
        .append(tweens.scale(t, 1.3f, 0.05f))
        .append(tweens.scaleX(t, 1.5f, 0.1f))
        .join(tweens.scaleY(t, 1.1f, 0.1f))
        .append(tweens.scale(t, 1.3f, 0.05f));
    Audios::Play(Audios::Drag, 1, 1);
    Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get();
    if (itemType == ItemType::Towel && sounds) sounds->PlayFadeAudio(Audios::Clean, 0.5f, 0.5f, true);
    if (itemType == ItemType::Shower) {
        tweens.rotate(t, {0, 0, -90}, 0.25f);
        if (sounds) sounds->PlayFadeAudio(Audios::Water, 0.5f, 0.5f, true);
    }
    if (particleSystemHold) particleSystemHold->play();
    if (col) col->setEnabled(true);
}

void WashItem::onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) {
    DragGameObject::onTouchPressed(touchFingerId, touchPosition);
    if (itemType == ItemType::Towel && touchFingerId == dragFingerId) turnTowelAndRuffle();
}

// The towel is drawn 18 degrees past the direction to `CenterPlayer`, while the search box uses
// the bare angle. With the centre straight above, `a` is 90 and the towel stands at 108. With no
// centre, or one at the same spot, the direction stays zero, `a` is 0 and the towel stands at 18.
void WashItem::turnTowelAndRuffle() {
    toy::Transform& t = transform();
    const toy::Vec3 here = t.position();
    toy::Vec3 direction = CenterPlayer ? CenterPlayer->position() - here : toy::Vec3(0);
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : toy::Vec3(0);
    const float a = std::atan2(direction.y, direction.x) * toy::kRadToDeg;
    t.setEulerAngles({0, 0, a + 18});
    // Read after the turn, since a `spawnOrigin` that hangs under the towel moves with it.
    const toy::Vec3 origin = workingPoint();
    toy::Random& random = world().random();
    for (const toy::RaycastHit2D& hit :
         world().system<toy::Physics2D>().overlapBoxAll({origin.x, origin.y}, {30, 20}, a)) {
        toy::SceneObject& strand = hit.collider->object();
        HairController* hair = strand.compareTag(PONYTAG) ? strand.getComponent<HairController>() : nullptr;
        if (!hair) continue;
        const toy::Vec3 at = strand.transform().position();
        // Strands are pushed away from the towel's centre with a random sideways shift: a strand
        // at x 3, a towel at x 1 and a draw of -5 give -3.
        hair->MoveHair({at.x - here.x + float(random.range(-20, 20)), at.y - here.y});
    }
}

void WashItem::onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) {
    DragGameObject::onTouchMoved(touchFingerId, touchPosition);
    if (touchFingerId != dragFingerId) return;
    if (itemType == ItemType::Shower) ruffleUnderShower();
    // `timeElpse` holds the time of the last spawn or bounce, not a duration. A move that achieves
    // nothing leaves it alone, so the next move may try at once.
    if (itemType != ItemType::Towel && world().time() - timeElpse >= TIME_TO_SPAWN)
        spawnOrBounce(touchPosition);
}

void WashItem::ruffleUnderShower() {
    const toy::Vec3 origin = workingPoint();
    toy::Random& random = world().random();
    // Turned by -90, the 20 by 5 box stands upright: 5 wide and 20 high.
    for (const toy::RaycastHit2D& hit :
         world().system<toy::Physics2D>().overlapBoxAll({origin.x, origin.y}, {20, 5}, -90)) {
        toy::SceneObject& strand = hit.collider->object();
        HairController* hair = strand.compareTag(PONYTAG) ? strand.getComponent<HairController>() : nullptr;
        if (!hair) continue;
        const toy::Vec3 at = strand.transform().position();
        hair->MoveHair({at.x - origin.x + float(random.range(-8, 8)), at.y - 10});
    }
}

// Only the first collider found counts. Over the pet the finger must also have moved
// DISTANCE_TO_SPAWN since the last attempt; a toy needs only the time gate.
void WashItem::spawnOrBounce(toy::Vec2 touchPosition) {
    const toy::Vec3 origin = workingPoint();
    const auto hits = world().system<toy::Physics2D>().overlapCircleAll({origin.x, origin.y}, 1);
    if (hits.empty()) return;
    const toy::RaycastHit2D& hit = hits.front();
    toy::SceneObject& target = hit.collider->object();
    if (target.compareTag(PONYTAG) && glm::distance(touchPosition, prevPos) >= DISTANCE_TO_SPAWN) {
        // Stored before the spawn is tried, so after a failed one the finger must travel the
        // distance again.
        prevPos = touchPosition;
        if (!spawnElement(hit)) return;
        timeElpse = world().time();
        playToolSound(0.5f);
        vibrate();
    } else if (target.compareTag(kItemTag)) {
        playToolSound(0.4f);
        timeElpse = world().time();
        vibrate();
        bounceItem(target.transform());
    }
}

bool WashItem::spawnElement(const toy::RaycastHit2D& hit) {
    WashObjectPooling* pool = WashObjectPooling::washObjectPooling->get();
    if (!pool) {
        toy::log::warning("WashItem '", name(), "': no WashObjectPooling in the scene");
        return false;
    }
    // The upper bound of an integer range is excluded, so this picks "Soap1" or "Soap2".
    const std::string tag = itemType == ItemType::Sponge
                                ? WashObjectPooling::SOAP + std::to_string(world().random().range(1, 3))
                                : WashObjectPooling::WATER;
    toy::SceneObject* element = pool->GetObjPool(tag);
    if (!element) return false;
    toy::Transform& placedOn = hit.collider->object().transform();
    toy::Transform* parent = placedOn.childCount() > 0 ? placedOn.child(0) : &placedOn;
    toy::Vec2 at = hit.point;
    if (itemType == ItemType::Shower) {
        // Drops land scattered around the spray, each with a tilt of its own, so the
        // whole pet gets wet rather than a tidy row under the shower.
        toy::Random& random = world().random();
        // The square root spreads drops evenly over the disc; a plain draw would crowd the middle.
        // A draw of 0.25 gives 0.5, so with a scatter of 0.9 the drop lands 0.45 away.
        const float angle = random.range(0.0f, 6.2831853f),
                    reach = dropScatter * std::sqrt(random.range(0.0f, 1.0f));
        at += reach * toy::Vec2(std::cos(angle), std::sin(angle));
        element->transform().setLocalEulerAngles({0, 0, random.range(-25.0f, 25.0f)});
    }
    element->transform().setPosition({at.x, at.y, -1});
    element->transform().setParent(parent, true);
    // Activated last, because enabling makes the element join its list and grow in, which should
    // happen at its final place and parent.
    element->setActive(true);
    return true;
}

void WashItem::bounceItem(toy::Transform& item) {
    auto& tweens = world().system<toy::TweenManager>();
    // A bounce lasts 0.5 s but another may come after 0.1 s; the kill makes it start over instead
    // of two sequences fighting over the scale.
    tweens.kill(item);
    tweens.sequence().append(tweens.scale(item, 2, 0.25f)).append(tweens.scale(item, 1, 0.25f));
}

void WashItem::playToolSound(float spongeLoudest) {
    toy::Random& random = world().random();
    if (itemType == ItemType::Shower) {
        Audios::Play(Audios::WaterDrops, random.range(0.25f, 0.6f), 1);
    } else if (itemType == ItemType::Sponge) {
        Audios::Play(Audios::Sponge, random.range(0.25f, spongeLoudest), 1);
        Audios::Play(Audios::Bubble + std::to_string(random.range(1, 9)), random.range(0.25f, 0.5f), 1);
    }
}

void WashItem::vibrate() { world().system<toy::Device>().vibrate(kVibrationMs); }

void WashItem::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (!isTouch()) {
        DragGameObject::onTouchEnded(touchFingerId, touchPosition);
        return;
    }
    // Remembered before the base call, which may change `dragFingerId`; the lift of another finger
    // must not release the tool.
    const int holdingFinger = dragFingerId;
    DragGameObject::onTouchEnded(touchFingerId, touchPosition);
    if (touchFingerId == holdingFinger) release();
}

void WashItem::release() {
    toy::Transform& t = transform();
    // Reparented before the tweens start, because their zero position and rotation are relative to
    // `startParent`.
    t.setParent(startParent.get(), true);
    auto& tweens = world().system<toy::TweenManager>();
    tweens.kill(t);
    tweens.localRotate(t, {0, 0, 0}, 0.25f);
    tweens.scale(t, 1, 0.3f);
    Audios::Play(Audios::Drop, 1, 1);
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get()) {
        switch (itemType) {
            case ItemType::Shower:
                sounds->StopAudioFade(Audios::Water, 0.5f);
                break;
            case ItemType::Towel:
                sounds->StopAudioFade(Audios::Clean, 0.5f);
                break;
            case ItemType::Sponge:
                sounds->StopAudios();
                break;
        }
    }
    // The layer returns only when the slide ends, so casts keep missing the tool on its way home.
    tweens.localMove(t, {0, 0, 0}, 0.3f).onComplete([this] {
        object().setLayer(0);
        transform().setLocalPosition({0, 0, 0});
    });
    if (particleSystemHold) particleSystemHold->stop();
    // Switched off at once, not after the slide, so the returning tool does not rub elements it
    // passes.
    if (col) col->setEnabled(false);
}

toy::Vec3 WashItem::workingPoint() const {
    return spawnOrigin ? spawnOrigin->position() : transform().position();
}
