/*
 * Loads the bubble scene into a seeded harness and answers each question by searching the live
 * world again, so the answers stay right while rows, balls and bubbles come and go.
 */
#include "game/bubbles/bubbles_scene.h"

#include <gtest/gtest.h>

#include "minigames/bubbles/elemento_aleatorio_sprite.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/render/camera.h"
#include "toy/scene/world.h"

namespace bubbles_test {

BubblesScene::BubblesScene(uint64_t seed) : h({.seed = seed}) { EXPECT_TRUE(h.loadScene("MgBubbles")); }

GameControllerIceBubbles& BubblesScene::controller() {
    return *world().findFirst<GameControllerIceBubbles>();
}

SpawnFilas& BubblesScene::field() { return *world().findFirst<SpawnFilas>(); }

// Reads track 0 of the princess's animation state; an empty string means that nothing is playing
// there.
std::string BubblesScene::princessAnimation() {
    auto entry = controller().Princess->state().getCurrent(0);
    return entry ? entry->animationName() : "";
}

bool BubblesScene::snoring() {
    toy::AudioSource& snore = *controller().audioSourceSnore;
    return snore.object().activeInHierarchy() && snore.isPlaying();
}

// Returns the first child of the spawner that carries a LanzarHueso, passing over other children.
LanzarHueso* BubblesScene::waitingBall() {
    for (toy::Transform* child : world().findObject("Spawner")->transform().children())
        if (auto* ball = child->object().getComponent<LanzarHueso>()) return ball;
    return nullptr;
}

std::vector<toy::SceneObject*> BubblesScene::hangingBubbles() {
    std::vector<toy::SceneObject*> out;
    // The body type tells the bubbles apart: a hanging one is kinematic, and one that is no longer
    // kinematic is left out.
    for (auto* b : world().findAll<ElementoAleatorioSprite>())
        if (b->getComponent<toy::Rigidbody2D>()->isKinematic()) out.push_back(&b->object());
    return out;
}

toy::Vec2 BubblesScene::screenOf(toy::Vec2 p) { return h.screenOf(toy::Vec3(p, 0)); }

toy::Vec2 BubblesScene::screenOf(const toy::SceneObject& object) {
    const toy::Vec3 p = object.transform().position();
    return screenOf(toy::Vec2{p.x, p.y});
}

}  // namespace bubbles_test
