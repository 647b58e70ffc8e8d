/*
 * Converts the screen's right edge to a world x and shifts the object past it by its renderer's
 * width. The position is written only after all the checks pass, so a failed call leaves the
 * object where it was.
 */
#include "motion/take_out_game_object.h"

#include "toy/core/log.h"
#include "toy/render/camera.h"
#include "toy/render/drawable.h"
#include "toy/scene/world.h"

void TakeOutGameObject::Right(toy::SceneObject* gameObject) {
    if (!gameObject) {
        toy::log::warning("TakeOutGameObject.Right: no object given");
        return;
    }
    auto* renderer = gameObject->getComponent<toy::Drawable>();
    if (!renderer) {
        toy::log::warning("TakeOutGameObject.Right: '", gameObject->path(), "' has no renderer");
        return;
    }
    toy::World& world = toy::World::current();
    toy::Camera* camera = toy::Camera::main(world);
    if (!camera) {
        toy::log::warning("TakeOutGameObject.Right: no main camera to find the screen's edge");
        return;
    }
    const float rightEdge = camera->screenToWorldPoint({float(world.screen().width), 0, 0}).x;
    toy::Transform& t = gameObject->transform();
    toy::Vec3 p = t.position();
    // With the edge at 9 and a width of 2, x becomes 11; a centred object then starts at 10.
    p.x = renderer->bounds().size.x + rightEdge;
    t.setPosition(p);
}
