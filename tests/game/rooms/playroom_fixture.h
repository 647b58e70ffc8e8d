// A bare room for the item tests (content/scenes/Playroom.json): a panning camera of size
// 5.4 at the origin with its two edge triggers, a floor whose top is at y -4, walls, the
// shared dispatcher, and a sound manager without clips, so that each sound asked for is a
// warning naming its tag: sounds("drag") counts them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/touch_handler_extended.h"
#include "minigames/rooms/drag_item.h"
#include "toy/physics/box_collider2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/render/camera.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"

namespace rooms_test {

inline const std::filesystem::path kPlayroomContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/rooms/content";

class PlayroomTest : public ::testing::Test {
protected:
    PlayroomTest() {
        EXPECT_TRUE(h.loadScene("Playroom"));
        TouchHandlerExtended::Init();
    }

    // A 1 x 1 box at `at` carrying T; with a body (given to the base drag as its rigid body)
    // and a sprite at order 0 when asked. It starts at the next step.
    template <class T>
    T& item(const std::string& name, toy::Vec2 at, bool withBody = true) {
        toy::SceneObject* o = h.world().createObject(name);
        o->transform().setPosition({at, 0});
        o->addComponent<toy::SpriteRenderer>();
        o->addComponent<toy::BoxCollider2D>()->setSize({1, 1});
        toy::Rigidbody2D* body = withBody ? o->addComponent<toy::Rigidbody2D>() : nullptr;
        T* added = o->addComponent<T>();
        static_cast<DragItem*>(added)->rigidbody2D = body;
        return *added;
    }

    toy::Vec2 screen(toy::Vec2 p) const {
        const toy::Vec3 s = toy::Camera::main()->worldToScreenPoint({p, 0});
        return {s.x, s.y};
    }
    toy::Vec2 at(const toy::SceneObject& o) const {
        const toy::Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
    float cameraX() const { return toy::Camera::main()->transform().position().x; }
    int sounds(const std::string& tag) const { return h.log().count("Error clip no encontrado" + tag); }

    toy::testing::Harness h{{.contentRoot = kPlayroomContent}};
};

}  // namespace rooms_test
