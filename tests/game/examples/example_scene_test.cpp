/*
 * Loads the hello example and checks that it starts without errors, has its three tagged stars
 * after one frame, and greets and turns within the following second.
 */
#include <gtest/gtest.h>

#include "examples/example_greeter.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace {

TEST(ExampleSceneTest, GreetsSpinsAndPlacesStars) {
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("examples/hello"));
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Error), 0);
    toy::SceneObject* greeter = h.world().findObject("Greeter");
    ASSERT_NE(greeter, nullptr);
    h.step();
    EXPECT_EQ(h.world().findObject("Stars")->transform().childCount(), 3);
    EXPECT_EQ(h.world().findAllWithTag("Item").size(), 3u);
    // Not yet greeted on the first frame; a second later the line must be there once, not
    // repeated.
    EXPECT_EQ(h.log().count("Hello, friend!"), 0);
    h.stepFor(1.0f);
    EXPECT_EQ(h.log().count("Hello, friend!"), 1);
    EXPECT_GT(greeter->transform().eulerAngles().z, 15.0f);
}

}  // namespace
