// FoodEatable: the dish of a station (plate, cone, cup or bun). Its first child is its
// stack, which the station fills with the dish's parts. It stays untouchable in its station
// until the dinner controller serves it (Init); then the child drags it onto the princess:
// it jumps to her mouth (`ParentPosition`) while she eats or drinks it, and goes back to its
// place (`initialParent`, its parent at creation), a meal at once and with its parts given
// back to the pool, a drink 2.5 s later with its parts as they are.
#pragma once

#include "input/drag_game_object.h"
#include "toy/physics/collider2d.h"
#include "toy/render/particle_system.h"
#include "toy/scene/ref.h"

class GameControllerPrincessDinner;

class FoodEatable : public DragGameObject {
    TOY_TYPE(FoodEatable)

public:
    enum class TypeFood { Eatable = 0, Drinkable = 1 };

    // Every drop on screen lies this near the princess's mouth.
    static constexpr float MinDistanceObjective = 1000.0f;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    // Served: the child may pick the dish up.
    void Init();

    bool canTouch = false;
    bool hasChilli = false;
    // Scoops on an ice cream; decorations land among them.
    int CountDecorations = 0;
    TypeFood type = TypeFood::Eatable;
    toy::Ref<toy::Transform> ParentPosition;
    toy::Ref<toy::ParticleSystem> particleTouch;
    toy::Ref<toy::Transform> initialParent;
    toy::Ref<GameControllerPrincessDinner> controller;
    toy::Ref<toy::Collider2D> col;
    bool HasTouched = false;

private:
    void ReturnToInitial();
    // Drops it into the princess's mouth and starts her reaction.
    void Serve();
    void SetColliderEnabled(bool enabled);
};

TOY_ENUM_NAMES(FoodEatable::TypeFood, "Eatable", "Drinkable");
