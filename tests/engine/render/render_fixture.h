// A headless World drawing into a small software surface, with helpers to place
// cameras and plain coloured sprites, and to read back pixels of the last frame.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "toy/render/camera.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"

namespace toy::test {

// Sets up a harness and swaps in an SDL surface of the same size, so that tests can place objects
// through the helpers and then read pixels from frame(). The helpers return raw pointers to
// components that live in the harness's world. A camera's size is half the height it shows: size 1
// on the default 64x32 surface gives a view of 4 by 2 units, 16 pixels to a unit.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(glm::ivec2 screen = {64, 32}) : h(options(screen)) {
        auto backend = SdlBackend::openSurface(screen.x, screen.y);
        // The raw pointer is taken before the move below, which leaves backend empty.
        surface = backend.get();
        renderer().setBackend(std::move(backend));
    }

    // Static, because it runs while h is still being initialized.
    static testing::HarnessOptions options(glm::ivec2 screen) {
        testing::HarnessOptions o;
        o.screenWidth = screen.x;
        o.screenHeight = screen.y;
        return o;
    }

    Renderer& renderer() { return h.world().system<Renderer>(); }

    Camera* camera(const std::string& name, float size, Rect viewport = {0, 0, 1, 1},
                   Color clear = Color::black()) {
        SceneObject* o = h.world().createObject(name);
        o->transform().setPosition({0, 0, -10});
        auto* c = o->addComponent<Camera>();
        c->setOrthographicSize(size);
        c->setRect(viewport);
        c->setBackgroundColor(clear);
        return c;
    }

    static std::shared_ptr<Sprite> square(const Color& color, float size = 1) {
        Shape shape;
        shape.size = Vec2(size);
        shape.fill = color;
        return Sprite::fromShape(shape);
    }

    SpriteRenderer* sprite(const std::string& name, Vec3 at, const Color& color, float size = 1) {
        SceneObject* o = h.world().createObject(name);
        o->transform().setPosition(at);
        auto* s = o->addComponent<SpriteRenderer>();
        s->setSprite(square(color, size));
        return s;
    }

    // The scene as it is now.
    Image frame() {
        // capture() draws without stepping the world, so changes made just before the call show up
        // and no time passes.
        auto image = renderer().capture(h.world());
        EXPECT_TRUE(image);
        return image.value_or(Image(1, 1));
    }
    static std::array<int, 4> rgba(const Image& image, int x, int y) {
        // Bytes are widened to int so that a failed expectation prints numbers rather than
        // characters.
        const uint8_t* p = image.pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    testing::Harness h;
    SdlBackend* surface = nullptr;
};

}  // namespace toy::test
