#include "minigames/rooms/drag_item.h"

#include <glm/geometric.hpp>

#include "camera/camera_motion.h"
#include "minigames/rooms/room_tools.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/sequence_handle.h"
#include "toy/tween/tween_manager.h"

namespace {
constexpr float kSquashX = 0.95f;
constexpr float kSquashSeconds = 0.2f;
}  // namespace

void DragItem::describe(toy::Describe& d) {
    d.field("dragType", dragType)
        .field("rigidbody2D", rigidbody2D)
        .field("gravity", gravity)
        .field("spriteRenderer", spriteRenderer);
}

void DragItem::onStart() {
    registerWithDispatcher();
    spriteRenderer = getComponent<toy::SpriteRenderer>();
    if (spriteRenderer) originOrder = spriteRenderer->sortingOrder();
}

void DragItem::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (!landsOnThis(touchPosition)) return;
    originLayer = object().layer();
    CameraMotion::canDragCamera = false;
    RoomTools::PlayClip("drag");
    toy::Rigidbody2D* body = rigidbody2D.get();
    if (body) {
        body->sleep();
        body->setGravityScale(0);
    }
    if (spriteRenderer) spriteRenderer->setSortingOrder(DRAG_ORDER);
    object().setLayer(DRAG_LAYER);
    if (!compareTag(NO_SQUASH_TAG)) squash();
    take(touchFingerId, touchPosition);
}

void DragItem::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) return;
    RoomTools::PlayClip("undrag");
    CameraMotion::canDragCamera = true;
    // Let go at a gliding edge: the camera stops with the item, it does not glide on alone.
    stopSliding();
    if (originOrder == 0) originOrder = RELEASE_ORDER;
    if (spriteRenderer) spriteRenderer->setSortingOrder(originOrder);
    followFinger(touchPosition);
    object().setLayer(originLayer);
    if (toy::Rigidbody2D* body = rigidbody2D.get()) {
        // Asleep first, so that nothing the drag left on it carries over; awake again, still,
        // so that it falls from where it was let go. The finger's speed goes to the callback.
        body->sleep();
        body->setGravityScale(gravity);
        body->movePosition({positionTemp.x, positionTemp.y});
        body->setBodyType(rigidbodyType2D);
        body->setConstraints(toy::RigidbodyConstraints2D::None);
        body->setVelocity({0, 0});
        body->wakeUp();
        callEndDrag();
    } else {
        transform().setPosition(positionTemp);
    }
    dragFingerId = -1;
}

void DragItem::onCollisionEnter(const toy::Collision2D& collision) {
    // A held item can only press on an edge; the drop sound is for items that land after being let
    // go.
    if (isTouch()) {
        if (collision.collider) slideAtEdge(*collision.collider);
        return;
    }
    RoomTools::PlayClip("drop" + std::to_string(world().random().range(0, 2)));
}

void DragItem::onCollisionExit(const toy::Collision2D&) { stopSliding(); }

// The screen edges are triggers: solid ones would sweep resting toys along as the camera
// moves, so the edges press on dragged items through trigger contacts too.
void DragItem::onTriggerEnter(toy::Collider2D& other) { slideAtEdge(other); }
void DragItem::onTriggerStay(toy::Collider2D& other) { slideAtEdge(other); }
void DragItem::onTriggerExit(toy::Collider2D&) { stopSliding(); }

void DragItem::slideAtEdge(const toy::Collider2D& other) {
    if (!isTouch() || !other.compareTag(EDGE_TAG)) return;
    CameraMotion::isMovingCamera = true;
    // The edge object's name picks the side: LEFT_EDGE glides left and any other name right, so
    // the two flags are never both set here.
    CameraMotion::moveLeft = other.object().name() == LEFT_EDGE;
    CameraMotion::moveRight = !*CameraMotion::moveLeft;
}

void DragItem::stopSliding() { CameraMotion::isMovingCamera = false; }

void DragItem::squash() {
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    // Narrows to 0.95 and back in 0.4 s, ending at an x scale of exactly 1 whatever it was before.
    tweens.sequence()
        .append(tweens.scaleX(transform(), kSquashX, kSquashSeconds))
        .append(tweens.scaleX(transform(), 1, kSquashSeconds));
}

TOY_REGISTER(DragItem);
