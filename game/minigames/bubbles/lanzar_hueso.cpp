/*
 * Takes one ball from waiting through flying to spent, with `Lanzado`, `Desactivado`, `toco` and
 * `contandoTimepo` as its state. onStart looks up the tagged helpers and claims the touch slots,
 * ontouchBegan launches the ball, and onUpdate moves the trail, counts the flight and destroys the
 * ball once it is far below. A bubble hit and a timeout both end in retire. The trail is a
 * separate object that can go before the ball does, so it is tested before each use.
 */
#include "minigames/bubbles/lanzar_hueso.h"

#include "minigames/bubbles/spawn_huesos.h"
#include "shell/tools.h"
#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

namespace {

constexpr float kTrailEndAngle = 75;
constexpr float kTrailTurnSeconds = 0.3f;
constexpr float kBounceTurnSeconds = 0.1f;
// onUpdate handles the trail before the ball, so a ball that passes both heights in one frame
// still removes its trail before itself.
constexpr float kTrailDestroyY = -10;
constexpr float kDestroyY = -15;

toy::Vec2 flat(const toy::Vec3& p) { return {p.x, p.y}; }

}  // namespace

void LanzarHueso::describe(toy::Describe& d) {
    d.field("prefabStars", prefabStars)
        .field("Direction", Direction)
        .field("contandoTimepo", contandoTimepo)
        .field("toco", toco)
        .field("Desactivado", Desactivado)
        .field("Lanzado", Lanzado)
        .field("TiempoAfuera", TiempoAfuera);
}

void LanzarHueso::onStart() {
    toco = true;
    Basura = world().findWithTag("Basura");
    spawnHuesos = world().findWithTag("SpawnHuesos");
    if (toy::SceneObject* handler = world().findWithTag("Handler"))
        touchHandler = handler->getComponent<TouchHandler>();
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    if (!Basura) toy::log::warning("LanzarHueso: no object tagged \"Basura\" to take spent balls");
    if (!touchHandler)
        toy::log::warning("LanzarHueso: no TouchHandler on an object tagged \"Handler\"; taps are not heard");
    if (!rigidbody2D) toy::log::warning("LanzarHueso on '", name(), "': no Rigidbody2D, it cannot be thrown");
    takeTouchSlots();
}

void LanzarHueso::takeTouchSlots() {
    if (!touchHandler) return;
    // The slots outlive a ball that is destroyed before the next one replaces them.
    toy::Ref<LanzarHueso> self = this;
    touchHandler->touchBeganCallback = [self](int finger, toy::Vec2 at) {
        if (self) self->ontouchBegan(finger, at);
    };
    touchHandler->touchMovedCallback = [self](int finger, toy::Vec2 at) {
        if (self) self->ontouchMoved(finger, at);
    };
    touchHandler->touchEndedCallback = [self](int finger, toy::Vec2 at) {
        if (self) self->ontouchEnded(finger, at);
    };
}

void LanzarHueso::ontouchBegan(int, toy::Vec2 touchPosition) {
    // A second tap in flight would add another push and another trail.
    if (Lanzado || Desactivado) return;
    touchOn = world().system<toy::TouchInput>().hitAt(touchPosition);
    const toy::Vec3 ball = transform().position();
    toy::Random& random = world().random();
    // `Direction` points away from the target, and the negative force below turns it round. With
    // the ball at (0, -3) and a tap at (1, 2) it is (-1, -5), giving a force of (100, 500). A tap
    // on the ball gives 125 to 175 upwards and up to 150 to either side.
    if (touchOn && touchOn.collider->compareTag("Hueso"))
        Direction = {random.range(-1.5f, 1.5f), random.range(-1.75f, -1.25f)};
    else
        Direction = flat(ball) - touchPosition;
    // Leaving here keeps `Lanzado` false, so a later tap can still throw. Taps on the ball itself
    // go through this test too.
    if (Helpers::Tools::AngleBetweenVector2(flat(ball), touchPosition) < 0) return;

    if (prefabStars) {
        // The starting angle follows the tap: x = 2 gives -116 degrees. The trail hangs under the
        // spawner, not the ball, so it does not spin with it; followWithTrail copies the position
        // instead.
        toy::SceneObject* trail =
            world().instantiate(*prefabStars, ball, toy::quatFromEuler({0, 0, touchPosition.x * -10 - 96}));
        if (spawnHuesos) trail->transform().setParent(&spawnHuesos->transform(), true);
        starParticles = trail;
    }
    if (rigidbody2D) rigidbody2D->addForce(Direction * -THROW_FORCE);
    contandoTimepo = true;
    Lanzado = true;
    if (onBoneThrow) onBoneThrow();
}

void LanzarHueso::ontouchMoved(int, toy::Vec2) {}

void LanzarHueso::ontouchEnded(int, toy::Vec2) {}

void LanzarHueso::setOnPointCallback(BoneCallback callback) { onBoneThrow = std::move(callback); }

void LanzarHueso::onUpdate() {
    followWithTrail();
    // The test comes before this frame's time is added, so the timeout fires on the frame after
    // the total passes the limit. retire zeroes the clock and stops it, which keeps this from
    // firing again.
    if (TiempoAfuera > FLIGHT_SECONDS) timeOut();
    const float dt = world().deltaTime();
    if (contandoTimepo) TiempoAfuera += dt;
    if (Lanzado) transform().rotate({0, 0, SPIN_DEGREES_PER_SECOND * dt});
    if (transform().position().y < kDestroyY) world().destroy(&object());
}

void LanzarHueso::followWithTrail() {
    if (!starParticles) return;
    starParticles->transform().setPosition(transform().position());
    if (starParticles->transform().position().y < kTrailDestroyY) {
        world().destroy(starParticles.get());
        starParticles = nullptr;
    }
}

void LanzarHueso::timeOut() {
    if (spawnHuesos) {
        if (auto* spawner = spawnHuesos->getComponent<SpawnHuesos>()) spawner->SpawnHueso();
    }
    retire();
    // This ball has met no bubble, so its collider goes off to keep it from touching one as it
    // drops.
    if (auto* collider = getComponent<toy::CircleCollider2D>()) collider->setEnabled(false);
}

void LanzarHueso::onTriggerEnter(toy::Collider2D& other) {
    // `toco` is tested rather than `Lanzado`, so a waiting ball touched by a bubble is spent as
    // well. retire clears it, so later bubbles are ignored.
    if (toco && other.compareTag("Bubble")) retire();
}

void LanzarHueso::onCollisionEnter(const toy::Collision2D&) {
    // A bounce at x = 2 turns the trail to -66 degrees.
    if (starParticles) turnTrail(transform().position().x * 15 - 96, kBounceTurnSeconds);
}

void LanzarHueso::retire() {
    turnTrail(kTrailEndAngle, kTrailTurnSeconds);
    contandoTimepo = false;
    TiempoAfuera = 0;
    // Without a "Basura" it still leaves the spawner, which then makes the next ball.
    transform().setParent(Basura ? &Basura->transform() : nullptr, true);
    // `Lanzado` goes back to false below, so this flag is what stops ontouchBegan from throwing a
    // spent ball again.
    Desactivado = true;
    if (rigidbody2D) rigidbody2D->setGravityScale(SPENT_GRAVITY);
    toco = false;
    Lanzado = false;
}

void LanzarHueso::turnTrail(float endAngle, float seconds) {
    if (!starParticles) return;
    // The callbacks hold their own reference to the trail, because the ball or the trail may be
    // destroyed before the turn ends.
    toy::Ref<toy::SceneObject> trail = starParticles;
    world()
        .system<toy::TweenManager>()
        .rotate(trail->transform(), {0, 0, endAngle}, seconds)
        .onPlay([trail] {
            if (trail) trail->setActive(false);
        })
        .onComplete([trail] {
            if (trail) trail->setActive(true);
        });
}

TOY_REGISTER(LanzarHueso);
