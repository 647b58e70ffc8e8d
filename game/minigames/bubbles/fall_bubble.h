// FallBubble: one bubble's fall. The ball ("Hueso", switched off so a throw hits one
// bubble) or a blast ("Bomba") makes it dynamic with a push and drops the column below:
// every bubble within one unit straight down, with a pop each. Below y -5 it goes under
// "Basura", below y -15 it is destroyed. Bubbles are named "b" + a count kept for the run.
#pragma once

#include "toy/physics/circle_collider2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/scene_object.h"

class ElementoAleatorioSprite;

class FallBubble : public toy::Behaviour {
    TOY_TYPE(FallBubble)

public:
    static inline toy::RunStatic<int> x{0};

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(toy::Collider2D& other) override;

    // Pops and drops the bubble found straight below, which drops the one below it...
    void Fall();
    // Whether this bubble took `ball` out of play: the one hit it switched off.
    bool tookBall(const toy::Collider2D& ball) const { return takenBall_ == &ball; }

    toy::Ref<toy::SceneObject> Basura;
    toy::Ref<toy::Rigidbody2D> rigidbody2D;
    toy::Ref<toy::CircleCollider2D> circleCollider2D;
    toy::Ref<ElementoAleatorioSprite> elementoAleatorioSprite;

private:
    void pushUp();

    toy::Ref<toy::Collider2D> takenBall_;
};
