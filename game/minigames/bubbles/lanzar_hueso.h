// LanzarHueso: one ball of the throw; the newest takes the "Handler" dispatcher's slots, so
// only it hears taps. A tap at or above it throws it towards the tap (force 100 times the
// way there), a tap on it tosses it up; it spins and trails stars. Touching a "Bubble", or
// after 2 s of flight, it is spent: it falls under "Basura" and the spawner replaces it.
#pragma once

#include <functional>

#include "input/touch_handler.h"
#include "toy/core/math.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class LanzarHueso : public toy::Behaviour {
    TOY_TYPE(LanzarHueso)

public:
    using BoneCallback = std::function<void()>;

    static constexpr float THROW_FORCE = 100;
    static constexpr float FLIGHT_SECONDS = 2;
    static constexpr float SPENT_GRAVITY = 4;
    static constexpr float SPIN_DEGREES_PER_SECOND = 1000;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(toy::Collider2D& other) override;
    void onCollisionEnter(const toy::Collision2D& collision) override;

    void ontouchBegan(int touchFingerId, toy::Vec2 touchPosition);
    void ontouchMoved(int touchFingerId, toy::Vec2 touchPosition);
    void ontouchEnded(int touchFingerId, toy::Vec2 touchPosition);
    void setOnPointCallback(BoneCallback callback);

    BoneCallback onBoneThrow;
    toy::Ref<TouchHandler> touchHandler;
    toy::RaycastHit2D touchOn;
    toy::Ref<toy::SceneObject> Basura;
    toy::Ref<toy::SceneObject> spawnHuesos;
    toy::Ref<toy::SceneObject> prefabStars;
    toy::Vec2 Direction{0, 0};
    bool contandoTimepo = false;
    bool toco = false;
    bool Desactivado = false;
    bool Lanzado = false;
    toy::Ref<toy::Rigidbody2D> rigidbody2D;
    toy::Ref<toy::SceneObject> starParticles;
    float TiempoAfuera = 0;

private:
    void takeTouchSlots();
    void followWithTrail();
    void timeOut();
    // Out of play: under "Basura", falling fast, deaf to taps.
    void retire();
    // Turns the trail to `endAngle`, hidden while it turns so the stars do not smear.
    void turnTrail(float endAngle, float seconds);
};
