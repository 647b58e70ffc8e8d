/*
 * Reacts to a ball or bomb touching a bubble and passes the fall down the column. onTriggerEnter
 * switches the bubble's own collider off, makes the body dynamic, pushes it and calls Fall, which
 * probes downward and calls itself on the bubble found. From then on onUpdate watches only the
 * height, first handing the bubble to Basura and later destroying it. Leaving the row in this way
 * is what lets an emptied row notice that it has no children.
 */
#include "minigames/bubbles/fall_bubble.h"

#include <string>

#include "minigames/bubbles/elemento_aleatorio_sprite.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace {

constexpr float kProbeDistance = 1;
constexpr float kUnderBasuraY = -5;
constexpr float kDestroyY = -15;

// Colliders the downward probe never takes for a bubble.
bool probeIgnores(const toy::Collider2D& c) {
    return c.compareTag("Untagged") || c.compareTag("Button") || c.compareTag("Hueso") ||
           c.compareTag("Bomba");
}

}  // namespace

void FallBubble::describe(toy::Describe& d) {
    d.field("Basura", Basura)
        .field("rigidbody2D", rigidbody2D)
        .field("circleCollider2D", circleCollider2D)
        .field("elementoAleatorioSprite", elementoAleatorioSprite)
        .method("Fall", &FallBubble::Fall);
}

void FallBubble::onStart() {
    Basura = world().findWithTag("Basura");
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    circleCollider2D = getComponent<toy::CircleCollider2D>();
    elementoAleatorioSprite = getComponent<ElementoAleatorioSprite>();
    // The count is static, so each bubble that starts takes the next number: after "b41" comes
    // "b42", whichever row it belongs to.
    ++*x;
    object().setName("b" + std::to_string(*x));
}

void FallBubble::onUpdate() {
    const float y = transform().position().y;
    if (y < kDestroyY) {
        world().destroy(&object());
        return;
    }
    // The parent comparison makes the move happen once instead of on every frame below -5.
    if (y < kUnderBasuraY && Basura && transform().parent() != &Basura->transform())
        transform().setParent(&Basura->transform(), true);
}

void FallBubble::onTriggerEnter(toy::Collider2D& other) {
    const bool ball = other.compareTag("Hueso");
    if (ball) {
        // Contacts of one physics step arrive together: a ball that another bubble
        // already took in this step hits nothing more.
        if (!other.isActiveAndEnabled()) return;
        if (auto* ballCollider = other.object().getComponent<toy::CircleCollider2D>()) {
            ballCollider->setEnabled(false);
            // Kept so that tookBall can later tell which bubble switched this collider off.
            takenBall_ = &other;
        }
    }
    if (!ball && !other.compareTag("Bomba")) return;
    // With its own collider off, the bubble falls past its neighbours and is not the first thing
    // its own probe meets.
    if (circleCollider2D) circleCollider2D->setEnabled(false);
    if (rigidbody2D) rigidbody2D->setBodyType(toy::RigidbodyType2D::Dynamic);
    pushUp();
    Fall();
}

void FallBubble::Fall() {
    const toy::Vec3 p = transform().position();
    const toy::RaycastHit2D hit =
        world().system<toy::Physics2D>().raycast({p.x, p.y}, {0, -1}, kProbeDistance);
    // The pop comes before the probe, so the lowest bubble, which finds nothing beneath it, is
    // heard too.
    if (elementoAleatorioSprite) elementoAleatorioSprite->playSound(elementoAleatorioSprite->audioClipBubble);
    if (!hit || &hit.collider->object() == &object() || probeIgnores(*hit.collider)) return;

    // The collider found goes off first, so the probe from below cannot find it again.
    toy::SceneObject& below = hit.collider->object();
    hit.collider->setEnabled(false);
    if (auto* body = below.getComponent<toy::Rigidbody2D>()) body->setBodyType(toy::RigidbodyType2D::Dynamic);
    // For touching bubbles A, B and C from top to bottom, A calls B and B calls C; C finds nothing
    // and returns unpushed, then B is pushed, then A. A already had a push from onTriggerEnter, so
    // its upward force adds up to 200, B's to 100.
    if (auto* fall = below.getComponent<FallBubble>()) fall->Fall();
    pushUp();
}

void FallBubble::pushUp() {
    if (!rigidbody2D) return;
    rigidbody2D->addForce({float(world().random().range(-50, 50)), 100});
}

TOY_REGISTER(FallBubble);
