/*
 * Follows one item through a drag: onTouchBegan lifts it off its parent, and onTouchEnded measures
 * the drop and chooses PutOn, which leads to Settle, or ReturnToInitial. `canTouch` is cleared at
 * the drop and set again when the jump lands, and `HasTouched` lets only a drag that began be
 * ended. CurrentHat and CurrentGlasses are shared by the items, which is how PutOn finds the one
 * to send home. The sequences take the transform as their target so that the kill calls, which
 * name the transform, reach them.
 */
#include "minigames/salon/dress_item.h"

#include <glm/geometric.hpp>

#include "audio/audio_manager.h"
#include "minigames/salon/steps_controller.h"
#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(DressItem);

namespace {

constexpr int kVibrationMs = 30;
constexpr int kHeldOrder = 50;
// The first dress-up step; the items answer touches from there on.
constexpr int kFirstDressStep = 3;
constexpr float kJumpPower = 3;
constexpr float kPutOnTime = 0.4f;
constexpr float kReturnTime = 0.25f;
constexpr float kSquashTime = 0.12f;

}  // namespace

void DressItem::describe(toy::Describe& d) {
    DragGameObject::describe(d);
    d.field("type", type)
        .field("particleTouch", particleTouch)
        .field("ParentPosition", ParentPosition)
        .field("sprites", sprites)
        .field("OffsetScale", OffsetScale);
    d.method("ReturnToInitial", &DressItem::ReturnToInitial).method("ChangeStep", &DressItem::ChangeStep);
}

void DressItem::onCreate() {
    col = getComponent<toy::Collider2D>();
    sprite = getComponent<toy::SpriteRenderer>();
    initialParent = transform().parent();
    initialOrder = sprite ? sprite->sortingOrder() : 0;
    HasTouched = false;
    canTouch = true;
    StepsController::OnChangeStep->add(this, &DressItem::ChangeStep);
    if (!col) toy::log::warning("DressItem on '", object().path(), "': no collider; it cannot be picked up");
    if (!ParentPosition)
        toy::log::warning("DressItem on '", object().path(), "': no ParentPosition; it always goes back");
    if (!initialParent)
        toy::log::warning("DressItem on '", object().path(), "': no place (a parent) to go back to");
    if (!sprite || sprites.size() < 2)
        toy::log::warning("DressItem on '", object().path(), "': needs a SpriteRenderer and two sprites");
}

void DressItem::onDestroy() {
    // OnChangeStep is shared and outlives the item, so a listener left in it would be called on a
    // destroyed object.
    StepsController::OnChangeStep->remove(this, &DressItem::ChangeStep);
    DragGameObject::onDestroy();
}

void DressItem::ChangeStep(int Step) {
    // Step 2 switches it off and step 3 on; until the first step change the scene's own setting
    // holds.
    if (col) col->setEnabled(Step >= kFirstDressStep);
}

void DressItem::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (!canTouch) return;
    DragGameObject::onTouchBegan(touchFingerId, touchPosition);
    // Held, and by this finger: a second finger on a held item picks nothing up.
    if (dragFingerId != touchFingerId) return;
    // An item of order 10 is held at 60 and lies at 9 once dropped.
    setOrder(initialOrder + kHeldOrder);
    transform().setParent(nullptr, true);
    if (particleTouch) {
        particleTouch->transform().setPosition({touchPosition, 0});
        particleTouch->play();
    }
    HasTouched = true;
    world().system<toy::Device>().vibrate(kVibrationMs);
    auto& tweens = world().system<toy::TweenManager>();
    // A squash may still be running, since Settle unlocks the item before it begins; left alive,
    // it would fight the tweens below over the scale.
    tweens.kill(transform());
    if (Helpers::AudioManager* audio = Helpers::AudioManager::instance.get().get())
        audio->PlayClip("drag", 1, world().random().range(0.95f, 1.1f));
    // With OffsetScale 0.2 the item grows to 1.3, stretches to 1.4 wide and 0.8 high, and ends at
    // 1.3, all in 0.2 s.
    const float o = OffsetScale;
    toy::Transform& t = transform();
    tweens.sequence()
        .append(tweens.scale(t, 1.5f - o, 0.05f))
        .append(tweens.scaleX(t, 1.6f - o, 0.1f))
        .join(tweens.scaleY(t, 1 - o, 0.1f))
        .append(tweens.scale(t, 1.5f - o, 0.05f))
        .setTarget(t);
}

void DressItem::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (!canTouch || !HasTouched) return;
    DragGameObject::onTouchEnded(touchFingerId, touchPosition);
    // Another finger lifted: the item is still held.
    if (isTouch()) return;
    canTouch = false;
    HasTouched = false;
    world().system<toy::TweenManager>().kill(transform());
    // Measured in x and y only, so depth does not count; exactly 4 units is still near.
    const bool near =
        ParentPosition && glm::distance(toy::Vec2(transform().position()),
                                        toy::Vec2(ParentPosition->position())) <= MinDistanceObjective;
    if (near) {
        PutOn();
        return;
    }
    // A worn item dropped elsewhere gives up its slot, or the next one put on would send it home
    // again.
    if (worn(type) == this) worn(type) = nullptr;
    ReturnToInitial();
}

void DressItem::PutOn() {
    setOrder(initialOrder - 1);
    setPicture(1);
    transform().setParent(ParentPosition.get(), true);
    playSound("throw", world().random().range(0.7f, 0.8f));
    toy::Ref<DressItem>& current = worn(type);
    // Dropping the worn item on its place again must not send it home, hence the check against
    // `this`. `current` refers to the shared slot itself, so the old item is called before the
    // slot is overwritten.
    if (current && current != this) current->ReturnToInitial();
    current = this;
    auto& tweens = world().system<toy::TweenManager>();
    // Depth keeps scale 1: a flat z scale would make the item's matrix impossible to invert.
    tweens.scale(transform(), {0.8f, 1 - OffsetScale, 1}, 0.2f).setEase(toy::Ease::InBack);
    toy::Ref<DressItem> self = this;
    tweens.jump(transform(), ParentPosition->position(), kJumpPower, 1, kPutOnTime).onComplete([self] {
        if (self) self->Settle();
    });
}

void DressItem::Settle() {
    canTouch = true;
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& t = transform();
    // `rest` is read after landing, as the height under ParentPosition. With OffsetScale 0.1 the
    // item sinks 0.4 while it becomes 0.9 wide and 0.8 high, then rises to `rest` at an even 0.9.
    const float rest = t.localPosition().y, sink = 0.5f - OffsetScale, wornScale = 1 - OffsetScale;
    toy::Ref<DressItem> self = this;
    tweens.sequence()
        .append(tweens.localMoveY(t, rest - sink, kSquashTime))
        .join(tweens.scale(t, {wornScale, 0.8f, 1}, kSquashTime))
        .appendCallback([self] {
            if (self) self->playSound("place", self->world().random().range(0.7f, 0.8f));
        })
        .append(tweens.scale(t, wornScale, kSquashTime))
        .join(tweens.localMoveY(t, rest, kSquashTime))
        .setTarget(t);
}

// PutOn also calls this on another item, so it stops that item's running tweens itself and does
// not count on a touch having just ended.
void DressItem::ReturnToInitial() {
    setPicture(0);
    setOrder(initialOrder - 1);
    auto& tweens = world().system<toy::TweenManager>();
    tweens.kill(transform());
    transform().setParent(initialParent.get(), true);
    playSound("drop", world().random().range(0.7f, 0.8f));
    tweens.scale(transform(), 1, kReturnTime);
    toy::Ref<DressItem> self = this;
    // Local zero is the parent's origin: the item lands there whatever offset it had at creation.
    tweens.localJump(transform(), toy::Vec3(0), kJumpPower, 1, kReturnTime).onComplete([self] {
        if (self) self->canTouch = true;
    });
}

// Returns the slot itself so that callers can assign to it; a kind other than Hat is taken as
// Glasses.
toy::Ref<DressItem>& DressItem::worn(TypeDressing kind) {
    return kind == TypeDressing::Hat ? CurrentHat.get() : CurrentGlasses.get();
}

void DressItem::setPicture(size_t index) {
    // With a single sprite, index 1 is skipped and the item keeps its picture when worn.
    if (sprite && index < sprites.size()) sprite->setSprite(sprites[index]);
}

void DressItem::setOrder(int order) {
    if (sprite) sprite->setSortingOrder(order);
}

void DressItem::playSound(const char* tag, float vol) {
    if (Helpers::AudioManager* audio = Helpers::AudioManager::instance.get().get())
        audio->PlayClip(tag, vol, world().random().range(0.95f, 1.1f));
}
