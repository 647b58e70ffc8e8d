/*
 * Checks a static call that moves an object out past the right edge of the main camera's view,
 * changing x and leaving y and z as they were. When something it needs is missing, it logs one
 * line and moves nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "motion/take_out_game_object.h"
#include "toy/render/camera.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"

namespace {

// A 1280 x 720 screen seen by a camera of size 5: the right edge is at x = 5 x 16 / 9.
TEST(TakeOutGameObjectTest, RightPutsTheObjectJustPastTheScreensEdge) {
    toy::testing::Harness h;
    toy::SceneObject* cameraObject = h.world().createObject("Main Camera");
    cameraObject->transform().setPosition({1, 0, -10});
    cameraObject->addComponent<toy::Camera>();
    toy::SceneObject* cart = h.world().createObject("Cart");
    cart->transform().setPosition({0, 2, 3});
    auto* sprite = cart->addComponent<toy::SpriteRenderer>();
    sprite->setSprite(toy::Sprite::fromJson(
        nlohmann::json::parse(R"({"shape": "rectangle", "size": [2, 1]})"), h.world().contentRoot()));

    TakeOutGameObject::Right(cart);
    // Half the view is 5 high, so 5 x 1280 / 720 = 8.89 wide, and the camera stands at x = 1: the
    // edge is at 9.89. The object lands 2 further, at 11.89, which is as much as the sprite is
    // wide.
    const float rightEdge = 1 + 5.0f * 1280 / 720;
    EXPECT_NEAR(cart->transform().position().x, rightEdge + 2, 1e-4f);
    EXPECT_EQ(cart->transform().position().y, 2);
    EXPECT_EQ(cart->transform().position().z, 3);
}

TEST(TakeOutGameObjectTest, MissingPiecesAreOneLineEach) {
    toy::testing::Harness h;
    toy::SceneObject* bare = h.world().createObject("Bare");
    // Each call gets one check further than the last: no object, then no renderer, then a renderer
    // but no camera.
    TakeOutGameObject::Right(nullptr);
    TakeOutGameObject::Right(bare);
    bare->addComponent<toy::SpriteRenderer>();
    TakeOutGameObject::Right(bare);
    EXPECT_EQ(h.log().count("no object given"), 1);
    EXPECT_EQ(h.log().count("has no renderer"), 1);
    EXPECT_EQ(h.log().count("no main camera"), 1);
    EXPECT_EQ(bare->transform().position(), toy::Vec3(0));
}

}  // namespace
