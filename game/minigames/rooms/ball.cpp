/*
 * Switches the ball between two states, a kinematic trigger while carried and a dynamic solid
 * otherwise, and turns its collisions into sparkles and sound. DragItem moves it with the finger;
 * setCarried changes body type and trigger flag together, and runs after the base handlers so that
 * its choice of body type stands.
 */
#include "minigames/rooms/ball.h"

#include <algorithm>
#include <cmath>

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void Ball::describe(toy::Describe& d) {
    DragItem::describe(d);
    d.field("bounceClips", bounceClips)
        .field("particleHit", particleHit)
        .field("referenceVelocity", referenceVelocity);
}

void Ball::onCreate() {
    col = getComponent<toy::Collider2D>();
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    audioSourceBounce = getComponent<toy::AudioSource>();
    timeElpse = 0;
    if (!col || !rigidbody2D)
        toy::log::warning("Ball on '", object().path(), "': needs a collider and a rigid body of its own");
}

void Ball::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    DragItem::onTouchBegan(touchFingerId, touchPosition);
    if (isTouch()) setCarried(true);
}

void Ball::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (!isTouch()) return;
    DragItem::onTouchEnded(touchFingerId, touchPosition);
    setCarried(false);
}

void Ball::onTriggerEnter(toy::Collider2D& other) {
    DragItem::onTriggerEnter(other);
    // Kinematic here means still carried as a trigger. Once the ball has turned solid, further
    // contacts change nothing until the next pick-up.
    if (rigidbody2D && rigidbody2D->isKinematic() && other.compareTag(PLAYER_TAG)) setCarried(false);
}

void Ball::onCollisionEnter(const toy::Collision2D& collision) {
    const float now = world().time();
    // After a bounce at 2.0 s, one at 2.3 s is dropped whole, without sparkle or sound.
    if (now - timeElpse <= TIME_TO_COLLIDE) return;
    timeElpse = now;
    const toy::Vec2 v = collision.relativeVelocity;
    const float speed = std::abs(v.x >= v.y ? v.x : v.y);
    // With a referenceVelocity of 3, a speed of 1.5 gives a volume of 0.25; 9 is capped to 3 and
    // gives 0.5.
    if (toy::AudioSource* source = audioSourceBounce.get())
        source->setVolume(std::min(referenceVelocity, speed) * 0.5f / referenceVelocity);
    if (toy::ParticleSystem* sparkle = particleHit.get(); sparkle && !collision.contacts.empty()) {
        const toy::Vec2 at = collision.contacts.front().point;
        sparkle->transform().setPosition({at.x, at.y, 0});
        sparkle->play();
    }
    // The range excludes its upper bound, so the index stays inside the list.
    if (audioSourceBounce && !bounceClips.empty())
        audioSourceBounce->playOneShot(bounceClips[world().random().range(0, int(bounceClips.size()))]);
}

void Ball::setCarried(bool carried) {
    if (rigidbody2D)
        rigidbody2D->setBodyType(carried ? toy::RigidbodyType2D::Kinematic : toy::RigidbodyType2D::Dynamic);
    if (col) col->setTrigger(carried);
}

TOY_REGISTER(Ball);
