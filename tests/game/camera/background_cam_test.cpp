/*
 * Checks that the first BackgroundCam object outlives scene changes and that later ones remove
 * themselves. One test goes through scenes from the test's own content folder, the other builds
 * its objects by hand. Both look objects up by name, and only after stepping, since the components
 * need a frame to settle which object stays.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "camera/adaptative_camera_landscape.h"
#include "camera/background_cam.h"
#include "camera/camera_ratio.h"
#include "toy/render/camera.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace {

using toy::testing::Harness;

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/camera/content";

std::vector<toy::SceneObject*> objectsNamed(Harness& h, const std::string& name) {
    std::vector<toy::SceneObject*> found;
    h.world().forEachObject(true, [&](toy::SceneObject& o) {
        if (o.name() == name) found.push_back(&o);
        return true;
    });
    return found;
}

TEST(BackgroundCamTest, TheFirstBackgroundCameraSurvivesEverySceneLoad) {
    Harness h({.contentRoot = kContent, .screenWidth = 2560, .screenHeight = 1080});
    ASSERT_TRUE(h.loadScene("CamMenu"));
    h.step();
    auto kept = objectsNamed(h, "[BackgroundCamera]");
    ASSERT_EQ(kept.size(), 1u);
    // Held across the loads so that the loop can compare addresses: a new object under the same
    // name would not pass.
    toy::Ref<toy::SceneObject> first = kept.front();
    EXPECT_TRUE(first->isPersistent());
    EXPECT_NE(first->getComponent<BackgroundCam>(), nullptr);
    EXPECT_EQ(objectsNamed(h, "BgCam").size(), 0u);
    // The menu's CameraRatio draws its bars with a camera of the scene.
    EXPECT_EQ(objectsNamed(h, "BackgroundCam").size(), 1u);

    // Goes back to CamMenu as well, the scene the kept camera came from, where a second copy of it
    // would turn up.
    for (const char* scene : {"CamGame", "CamMenu", "CamGame"}) {
        ASSERT_TRUE(h.world().scenes().load(scene));
        h.step(2);
        ASSERT_EQ(h.world().scenes().activeSceneName(), scene);
        const auto now = objectsNamed(h, "[BackgroundCamera]");
        ASSERT_EQ(now.size(), 1u) << scene;
        EXPECT_EQ(now.front(), first.get()) << scene;
        // The later copies, "BgCam" and "SecondBgCam", removed themselves.
        EXPECT_EQ(objectsNamed(h, "BgCam").size() + objectsNamed(h, "SecondBgCam").size(), 0u) << scene;
    }
    // The bar camera belongs to the menu scene only.
    EXPECT_EQ(objectsNamed(h, "BackgroundCam").size(), 0u);
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

TEST(BackgroundCamTest, AnObjectAlreadyNamedLikeTheKeptOneStaysWhenItIsTheFirst) {
    Harness h;
    // The object bears the kept name before its component runs, so a search by name alone would
    // find the object itself and wrongly remove it.
    toy::SceneObject* object = h.world().createObject("[BackgroundCamera]");
    object->addComponent<toy::Camera>();
    object->addComponent<BackgroundCam>();
    h.step();
    EXPECT_FALSE(object->isDestroyRequested());
    EXPECT_TRUE(object->isPersistent());

    toy::SceneObject* copy = h.world().createObject("[BackgroundCamera]");
    copy->addComponent<BackgroundCam>();
    h.step();
    // Comparing the vectors checks both that one object is left and that it is the first.
    EXPECT_EQ(objectsNamed(h, "[BackgroundCamera]"), std::vector<toy::SceneObject*>{object});
}

}  // namespace
