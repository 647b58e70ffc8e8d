/*
 * Runs a sticker from its pop-up in the strip to its place on a surface. A touch accepted by the
 * base class lifts it, asks through draggedCallback for a replacement and lists the finger in
 * ignoreFingers; the release then leads to stick() or throwAway() and takes the finger off the
 * list. That list and nailSortingOrder are shared by all stickers.
 */
#include "minigames/decorate/nail_stickers.h"

#include <algorithm>

#include "minigames/decorate/game_controller_diy_phone_case.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

namespace {

constexpr int kStuckLayer = 0;
// Also serves as the mark of a stuck sticker: onTouchBegan() reads this sorting layer to tell it
// from one still in the strip.
constexpr const char* kSurfaceLayer = "Back";
// Where the cursor waits, out of sight.
const toy::Vec2 kCursorRest{6.124327f, -10};

}  // namespace

void NailStickers::describe(toy::Describe& d) {
    DragGameObject::describe(d);
    d.field("scroll", scroll)
        .field("audioSource", audioSource)
        .field("audioClipTap", audioClipTap)
        .field("audioClipPlace", audioClipPlace)
        .field("particles", particles)
        .field("particlePlace", particlePlace)
        .field("stickersParent", stickersParent)
        .field("cursor", cursor)
        .field("position", position)
        .field("whoIm", whoIm);
}

void NailStickers::onCreate() {
    // The full size must be read before onEnable() sets the scale to zero, or the pop-up would
    // have nothing to grow to.
    const toy::Vec3 scale = transform().localScale();
    originScale = {scale.x, scale.y};
    spriteRenderer = getComponent<toy::SpriteRenderer>();
}

void NailStickers::onEnable() {
    // It pops up from nothing, so a refilled slot shows its new sticker arriving.
    transform().setLocalScale(toy::Vec3(0));
    // Only x is used as the target, so a sticker is expected to be scaled evenly.
    world().system<toy::TweenManager>().scale(transform(), originScale.x, 0.3f);
    startRoutine(appear());
}

toy::Routine NailStickers::appear() {
    co_await toy::seconds(0.3f);
    canDrag = true;
}

void NailStickers::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (!*GameControllerDIYPhoneCase::CanTouchStickers) return;
    DragGameObject::onTouchBegan(touchFingerId, touchPosition);
    // Goes on only if the base class took the touch. The ignoring layer means the sticker is
    // already held, so a second finger cannot lift it twice or call for another copy.
    if (!isTouch() || object().layer() == toy::Physics2D::kIgnoreRaycastLayer) return;
    // A sticker still popping up lands at its size now: a scale tween would outlive a new parent.
    world().system<toy::TweenManager>().kill(transform(), true);
    setScrolling(false);
    moveCursor(touchPosition);
    object().setLayer(toy::Physics2D::kIgnoreRaycastLayer);
    const toy::Vec3 at = transform().position();
    transform().setPosition({at.x, at.y, -1});
    playOnce(audioClipTap);
    if (particles) {
        particles->transform().setPosition(transform().position());
        particles->play();
    }
    // Lifts it above its neighbours during the drag; stick() later gives it a final order.
    if (spriteRenderer) spriteRenderer->setSortingOrder(spriteRenderer->sortingOrder() + 5);
    // Out of the strip: a fresh copy takes its slot.
    const bool fromStrip = !spriteRenderer || spriteRenderer->sortingLayerName() != kSurfaceLayer;
    if (fromStrip && draggedCallback) draggedCallback(whoIm, position);
    // From here until the release the painting controller refuses this finger.
    ignoreFingers->push_back(touchFingerId);
}

void NailStickers::onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) {
    const bool held = isTouch();
    DragGameObject::onTouchMoved(touchFingerId, touchPosition);
    if (held) moveCursor(touchPosition);
}

void NailStickers::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    // Asked before the base class handles the release, since afterwards the sticker may no longer
    // count as held.
    const bool held = isTouch();
    DragGameObject::onTouchEnded(touchFingerId, touchPosition);
    if (!held) return;
    if (cursor) cursor->setPosition({kCursorRest, cursor->position().z});
    setScrolling(true);
    if (surfaceUnder(touchPosition))
        stick();
    else
        throwAway();
    auto finger = std::find(ignoreFingers->begin(), ignoreFingers->end(), touchFingerId);
    if (finger != ignoreFingers->end()) ignoreFingers->erase(finger);
}

void NailStickers::stick() {
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName(kSurfaceLayer);
        // Counts up before use: from 30, the first sticker gets 31 and the next 32. One that is
        // dragged and stuck again gets a new number and so returns to the top.
        spriteRenderer->setSortingOrder(++*nailSortingOrder);
    }
    // Leaves the ignoring layer, without which onTouchBegan() would turn down every later touch.
    object().setLayer(kStuckLayer);
    if (nailPolishCallback)
        if (toy::Transform* surfaceStickers = nailPolishCallback()) transform().setParent(surfaceStickers);
    playOnce(audioClipPlace);
    const toy::Vec3 at = transform().position();
    if (particlePlace) {
        particlePlace->transform().setPosition({at.x, at.y, -1});
        particlePlace->play();
    }
    // Set after the change of parent, in world space, so that stuck stickers share the depth -1
    // wherever their parent lies.
    transform().setPosition({at.x, at.y, -1});
}

void NailStickers::throwAway() {
    world().system<toy::TweenManager>().scale(transform(), 0, 0.3f);
    if (stickersParent) transform().setParent(stickersParent.get());
    object().setActive(false);
}

bool NailStickers::surfaceUnder(toy::Vec2 point) {
    // Radius 0 tests the touch point alone: the finger must be over the surface, and a sticker
    // merely overlapping its edge does not count.
    for (const toy::RaycastHit2D& hit : world().system<toy::Physics2D>().overlapCircleAll(point, 0))
        if (hit.collider->compareTag("Nail")) return true;
    return false;
}

void NailStickers::moveCursor(toy::Vec2 where) {
    if (cursor) cursor->setPosition({where, 0});
}

void NailStickers::setScrolling(bool on) {
    if (scroll) scroll->setHorizontal(on);
}

void NailStickers::playOnce(const std::shared_ptr<toy::AudioClip>& clip) {
    if (audioSource && clip) audioSource->playOneShot(clip);
}

TOY_REGISTER(NailStickers);
