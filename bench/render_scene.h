// The scenes the render benchmarks draw: many sprites of a few placeholder shapes
// and lines of many points, spread over a 1280x720 view of a 10-units-high camera,
// and the backends they draw through.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "toy/render/camera.h"
#include "toy/render/line_renderer.h"
#include "toy/render/null_backend.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace toy::bench {

enum class Backend { Null, Surface, Window };

inline testing::HarnessOptions screen720() {
    testing::HarnessOptions o;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    return o;
}

// The result can be null for a window when there is no video driver, so callers check it before
// handing it to the renderer and skip or give up otherwise.
inline std::unique_ptr<RenderBackend> makeBackend(Backend kind) {
    if (kind == Backend::Null) return std::make_unique<NullBackend>(glm::ivec2(1280, 720));
    if (kind == Backend::Surface) return SdlBackend::openSurface(1280, 720);
    WindowOptions window;
    // With vsync on, the wait for the display would be counted as drawing time.
    window.vsync = false;
    return SdlBackend::openWindow(window);
}

inline void addCamera(World& world) {
    SceneObject* o = world.createObject("Main Camera");
    o->transform().setPosition({0, 0, -10});
    o->addComponent<Camera>();
}

// The returned pointers are borrowed from objects created in the world, so they must not be used
// after it is gone. Positions come from the world's own random generator. The ranges keep each
// sprite whole in view: a 10-unit-high camera at 16:9 sees about 8.89 units to either side and 5
// up and down, while a 0.5-unit sprite reaches at most 8.75 and 4.95.
inline std::vector<SpriteRenderer*> addSprites(World& world, int count) {
    const char* kinds[] = {"star", "ellipse", "roundedRectangle", "heart"};
    const char* fills[] = {"#FFD700", "#4CAF50", "#2196F3", "#E91E63"};
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Four sprites are built once and shared by all objects, so the count adds objects, not
    // shapes.
    for (int i = 0; i < 4; ++i)
        sprites.push_back(
            Sprite::fromJson({{"shape", kinds[i]}, {"size", 0.5}, {"fill", fills[i]}, {"outline", "#333333"}},
                             world.contentRoot()));
    std::vector<SpriteRenderer*> out;
    for (int i = 0; i < count; ++i) {
        auto* s = world.createObject("sprite")->addComponent<SpriteRenderer>();
        // Sprites of one shape share an order, so the batches stay long as in real scenes.
        s->setSprite(sprites[size_t(i % 4)]);
        s->setSortingOrder(i % 4);
        s->transform().setPosition({world.random().range(-8.5f, 8.5f), world.random().range(-4.7f, 4.7f), 0});
        out.push_back(s);
    }
    return out;
}

// Needs at least two points, since x is divided by points - 1. With 50 lines of 25 points, x runs
// from -8 to 8 in steps of 0.67 and the lines start 0.18 apart, from -4.5 up to 4.32.
inline void addLines(World& world, int count, int points) {
    for (int i = 0; i < count; ++i) {
        auto* line = world.createObject("line")->addComponent<LineRenderer>();
        std::vector<Vec3> positions;
        const float y = -4.5f + 9.0f * float(i) / float(count);
        for (int p = 0; p < points; ++p)
            positions.push_back(
                {-8 + 16.0f * float(p) / float(points - 1), y + 0.3f * std::sin(float(p)), 0});
        line->setPositions(std::move(positions));
        line->setWidth(0.08f, 0.03f);
        line->setNumCornerVertices(2);
        line->setColors(Color(1, 0, 0), Color(0, 0, 1));
        // Above the sprites' orders 0 to 3, so the lines do not fall between the sprites and split
        // their batches.
        line->setSortingOrder(10);
    }
}

}  // namespace toy::bench
