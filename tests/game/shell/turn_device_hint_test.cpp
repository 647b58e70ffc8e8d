// A minigame on a portrait screen keeps its play area across the screen's width and shows,
// in the strip below it, the picture of the device turning; on landscape screens, and where
// no strip is left, the picture stays hidden.
#include <gtest/gtest.h>

#include "shell/turn_device_hint.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"

namespace {

TEST(TurnDeviceHintTest, ShowsBelowThePlayAreaOnlyOnPortraitScreens) {
    struct Case {
        int width, height;
        bool shown;
    };
    for (const Case c : {Case{800, 1280, true}, Case{1080, 2340, true}, Case{1280, 720, false},
                         Case{1024, 768, false}, Case{2340, 1080, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        toy::testing::Harness h({.screenWidth = c.width, .screenHeight = c.height});
        ASSERT_TRUE(h.loadScene("MgSalon"));
        h.step(3);
        auto* hint = h.world().findFirst<TurnDeviceHint>();
        ASSERT_TRUE(hint && hint->hint);
        EXPECT_EQ(hint->hint->activeInHierarchy(), c.shown);
        if (!c.shown) continue;
        const toy::Camera* camera = toy::Camera::main(h.world());
        ASSERT_TRUE(camera);
        const float playBottom = camera->rect().y * float(c.height);
        toy::Canvas* canvas = toy::Canvas::of(hint->hint->transform());
        ASSERT_TRUE(canvas);
        canvas->refresh();
        const toy::Rect drawn = canvas->screenRect(hint->hint->transform());
        EXPECT_GT(drawn.height, 50);
        EXPECT_GE(drawn.y, 0);
        EXPECT_LE(drawn.y + drawn.height, playBottom) << "below the play area";
        EXPECT_GE(drawn.x, 0);
        EXPECT_LE(drawn.x + drawn.width, float(c.width));
    }
}

}  // namespace
