/*
 * Measures screen and sprite once at creation, derives the entry and recycle points from them,
 * then shifts either this object or a row of copies while moving. onCreate must succeed before
 * anything moves: setUp_ gates onStart, onUpdate and setInitPosition. state decides whether a
 * frame moves anything; autoplay or play() sets it to MOVE, stop() or a jump back without
 * autorestart to STOP. In the complete type this object remains as the hidden driver of its tiles.
 */
#include "camera/parallax.h"

#include <cmath>

#include "toy/core/log.h"
#include "toy/render/camera.h"
#include "toy/render/drawable.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace Helpers {

void Parallax::describe(toy::Describe& d) {
    d.field("parallaxOrientation", parallaxOrientation)
        .field("parallaxType", parallaxType)
        .field("velocity", velocity)
        .field("reverse", reverse)
        .field("autoplay", autoplay)
        .field("autorestart", autorestart)
        .method("setInitPosition", &Parallax::setInitPosition)
        .method("setVelocity", &Parallax::setVelocity)
        .method("stop", &Parallax::stop)
        .method("play", &Parallax::play);
}

void Parallax::onCreate() {
    toy::Drawable* renderer = getComponent<toy::Drawable>();
    toy::Camera* camera = toy::Camera::main();
    if (!renderer || !camera) {
        toy::log::error("Parallax on '", object().path(),
                        "': needs a renderer and a main camera; it stays still");
        return;
    }
    const toy::Vec3 extent = renderer->bounds().size;
    width = extent.x;
    height = extent.y;
    const toy::Vec3 topRight = camera->viewportToWorldPoint({1, 1, 0});
    const toy::Vec3 bottomLeft = camera->viewportToWorldPoint({0, 0, 0});
    pointB = {topRight.x, topRight.y};
    pointA = {bottomLeft.x, bottomLeft.y};
    // Fixed here together with the entry and recycle points, so reverse has to be set before
    // creation.
    direction = reverse ? 1 : -1;
    screenWidth = pointB.x - pointA.x;
    screenHeight = pointB.y - pointA.y;

    float high, low;
    switch (parallaxOrientation) {
        case ParallaxOrientation::X:
            // The extra copy covers the gap while one slides out: a screen 20 wide and a sprite 8
            // wide need ceil(2.5) + 1 = 4.
            quantity = int(std::ceil(screenWidth / width)) + 1;
            // Half a sprite beyond each edge puts the object just out of view: for a screen from
            // -10 to 10 and a width of 8, at 14 and -14.
            high = pointB.x + width / 2;
            low = pointA.x - width / 2;
            break;
        case ParallaxOrientation::Y:
            quantity = int(std::ceil(screenHeight / height)) + 1;
            high = pointB.y + height / 2;
            low = pointA.y - height / 2;
            break;
        default:
            toy::log::error("Select orientation");
            return;
    }
    // The negated test rejects NaN as well as zero.
    if (!(size() > 0)) {
        // A zero size would ask for endless copies.
        toy::log::error("Parallax on '", object().path(), "': its renderer has no size along the motion");
        return;
    }
    originPosition = reverse ? low : high;
    limitPosition = reverse ? high : low;
    setUp_ = true;
}

void Parallax::onStart() {
    if (!setUp_) return;
    tmpPosition = transform().position();
    if (parallaxType == ParallaxType::complete) makeTiles();
    if (autoplay) state = MOVE;
}

void Parallax::makeTiles() {
    toy::SceneObject& source = object();
    const toy::Vec3 start = transform().position();
    const toy::Quat rotation = transform().rotation();
    tiles.clear();
    for (int i = 0; i < quantity; ++i) {
        toy::Vec3 position = start;
        // From 14 with size 8 and leftward motion, the tiles stand at 14, 6, -2 and -10, so the
        // last is the first to leave.
        position[axis()] = originPosition + size() * float(direction) * float(i);
        toy::SceneObject* tile = world().instantiate(source, position, rotation);
        // The copy's own Parallax must never start: it would make copies of its own.
        if (auto* copied = tile->getComponent<Parallax>()) {
            copied->setEnabled(false);
            world().destroy(copied);
        }
        tiles.push_back(tile);
    }
    // Switched off only after the copying, so that the tiles are not made from a renderer already
    // hidden here.
    if (auto* renderer = getComponent<toy::Drawable>()) renderer->setEnabled(false);
}

void Parallax::onUpdate() {
    if (!setUp_ || state != MOVE) return;
    if (parallaxType == ParallaxType::simple) {
        moveObject(0);
        return;
    }
    for (int i = 0; i < int(tiles.size()) && state == MOVE; ++i) moveObject(i);
}

void Parallax::moveObject(int index) {
    toy::SceneObject* target = moving(index);
    if (!target) return;
    if (hasPassedLimit(target->transform().position()[axis()])) jumpBack(index);
    // A jump back without autorestart leaves the object at its re-entry point.
    if (state != MOVE) return;
    tmpPosition = target->transform().position();
    tmpPosition[axis()] += velocity * world().deltaTime() * float(direction);
    target->transform().setPosition(tmpPosition);
}

bool Parallax::hasPassedLimit(float coordinate) const {
    // Along x reaching the limit is enough; along y it must be passed.
    if (parallaxOrientation == ParallaxOrientation::X)
        return reverse ? coordinate >= limitPosition : coordinate <= limitPosition;
    return reverse ? coordinate > limitPosition : coordinate < limitPosition;
}

void Parallax::jumpBack(int index) {
    toy::SceneObject* target = moving(index);
    // Also keeps an empty row from reaching the remainder by tiles.size() below.
    if (!target) return;
    tmpPosition = target->transform().position();
    if (parallaxType == ParallaxType::simple) {
        tmpPosition[axis()] = originPosition;
    } else {
        // Right behind the tile that entered last: the next one in the row.
        toy::SceneObject* ahead = moving((index + 1) % int(tiles.size()));
        const float aheadAt = ahead ? ahead->transform().position()[axis()] : originPosition;
        // A tile ahead at 10 with size 8, moving left, gives 10 + 8 = 18, edge to edge.
        tmpPosition[axis()] = aheadAt - size() * float(direction);
    }
    target->transform().setPosition(tmpPosition);
    if (!autorestart) state = STOP;
}

toy::SceneObject* Parallax::moving(int index) {
    if (parallaxType == ParallaxType::simple) return index == 0 ? &object() : nullptr;
    return index < int(tiles.size()) ? tiles[index].get() : nullptr;
}

float Parallax::size() const { return parallaxOrientation == ParallaxOrientation::X ? width : height; }

void Parallax::setInitPosition() {
    // Without autorestart this also stops the motion, as any jump back does.
    if (setUp_) jumpBack(0);
}

void Parallax::setVelocity(float velocity) { this->velocity = velocity; }
void Parallax::stop() { state = STOP; }
void Parallax::play() { state = MOVE; }

TOY_REGISTER(Parallax);

}  // namespace Helpers
