/*
 * Runs a modal panel from a loaded scene through entrance, exit and reopening, and checks its
 * position, sounds and status caption at chosen game times. Building a Panels loads the scene and
 * takes one step, so the panel already stands off screen when a test body begins, and each stepFor
 * adds to the time before it.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "shell/modal_animation.h"
#include "shell/open_panel.h"
#include "toy/ui/ui_text.h"

namespace {

using toy::testing::Harness;

struct Panels {
    Harness h{{.contentRoot = menu_test::kContent}};
    ModalAnimation* panel = nullptr;
    toy::Vec2 rest{0};

    Panels() {
        EXPECT_TRUE(h.loadScene("Panels"));
        h.step();
        panel = h.world().findFirst<ModalAnimation>();
        // Taken from the panel's own record, because after the first step its transform is already
        // 1280 to the left.
        rest = panel->transformPositionOrigin;
    }
    toy::Vec2 at() { return toy::Vec2(panel->transform().position()); }
    std::string status() { return h.world().findObject("Status")->getComponent<toy::UiText>()->text(); }
};

TEST(ModalAnimationTest, APanelWithADelaySoundsAtOnceAndSlidesInAfterIt) {
    Panels p;
    EXPECT_EQ(p.rest, toy::Vec2(640, 360)) << "the panel rests in the middle of the screen";
    EXPECT_TRUE(p.panel->enterAudio->isPlaying()) << "the sound does not wait for the delay";
    EXPECT_EQ(p.at(), p.rest - toy::Vec2(1280, 0)) << "one screen width to the left";
    // The waits bracket the slide: still off screen after 0.95 s, moving at 1.15 s, at rest by
    // 1.55 s.
    p.h.stepFor(0.95f);
    EXPECT_EQ(p.at(), p.rest - toy::Vec2(1280, 0)) << "still waiting";
    p.h.stepFor(0.2f);
    EXPECT_GT(p.at().x, p.rest.x - 1280);
    EXPECT_FALSE(p.panel->runAgain);
    p.h.stepFor(0.4f);
    EXPECT_EQ(p.at(), p.rest);
    EXPECT_TRUE(p.panel->runAgain);
}

TEST(ModalAnimationTest, HiddenItSlidesOutSwitchesOffAndTheButtonSlidesItInAgain) {
    Panels p;
    p.h.stepFor(1.6f);
    p.panel->hide();
    EXPECT_TRUE(p.panel->exitAudio->isPlaying());
    p.h.stepFor(0.2f);
    EXPECT_LT(p.at().y, p.rest.y);
    EXPECT_TRUE(p.panel->object().activeSelf());
    EXPECT_EQ(p.status(), "");
    p.h.stepFor(0.25f);
    // The caption changes together with the switch-off: at 0.2 s the panel is active and the text
    // empty, at 0.45 s both have changed.
    EXPECT_FALSE(p.panel->object().activeSelf());
    EXPECT_EQ(p.status(), "closed");
    EXPECT_EQ(p.at(), p.rest) << "back at rest for the next time";

    p.h.tap(menu_test::screenOf(p.h.world(), "Open"));
    EXPECT_TRUE(p.panel->object().activeSelf());
    EXPECT_TRUE(p.h.world().findFirst<OpenPanel>()->audio->isPlaying());
    EXPECT_LT(p.at().x, p.rest.x - 1000) << "it comes in from the left again";
    p.h.stepFor(1.6f);
    EXPECT_EQ(p.at(), p.rest);
}

}  // namespace
