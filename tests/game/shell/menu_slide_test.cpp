/*
 * Drives a carousel of four panels through its arrows, selector dots and play button, and checks
 * where it comes to rest. Each test builds its own Carousel, which loads the scene and offers
 * readers for the centred panel, the raised dot and the last direction. Calls go straight to
 * MenuSlide, and stepping the harness then lets its timers run. The timing is the point of several
 * tests: a slide lasts 0.5 s, and what a second call does depends on how far the slide has got.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "shell/game_loading_screen.h"
#include "shell/menu_slide.h"
#include "toy/ui/ui_text.h"

namespace {

using toy::testing::Harness;

struct Carousel {
    Harness h{{.contentRoot = menu_test::kContent}};
    MenuSlide* slide = nullptr;

    Carousel() {
        // EXPECT and not ASSERT, since the fatal form returns from its function and cannot be used
        // in a constructor.
        EXPECT_TRUE(h.loadScene("Carousel"));
        h.step();
        slide = h.world().findFirst<MenuSlide>();
    }
    // The panel shown in the centre (active and at rest there), or -1.
    int shownPanel() {
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            toy::Transform& panel = *slide->Games[i];
            if (!panel.object().activeSelf()) continue;
            // A second active panel, or one still away from the centre, gives -1, so the result
            // also tells that no slide is under way.
            if (shown >= 0 || glm::distance(panel.position(), slide->centerPosition->position()) > 1e-3f)
                return -1;
            shown = i;
        }
        return shown;
    }
    int raisedSelector() {
        int raised = -1;
        // Gives -1 when no dot is above the line and 99 when several are, so neither can pass for
        // a panel index.
        for (int i = 0; i < 4; ++i)
            if (slide->Selectors[i]->position().y > -3.9f) raised = raised < 0 ? i : 99;
        return raised;
    }
    std::string lastMove() { return h.world().findObject("MovesLeft")->getComponent<toy::UiText>()->text(); }
};

TEST(MenuSlideTest, ArrowsSlideThePanelsRoundInBothDirections) {
    Carousel c;
    EXPECT_EQ(c.shownPanel(), 1);
    EXPECT_EQ(c.raisedSelector(), 1);
    struct Step {
        bool left;
        int index;
    };
    // Starting from 1, left counts up and wraps from 3 to 0, and right wraps back from 0 to 3.
    const Step steps[] = {{true, 2}, {true, 3}, {true, 0}, {false, 3}, {false, 2}};
    for (const Step& s : steps) {
        s.left ? c.slide->moveIconsLeft() : c.slide->moveIconsRight();
        EXPECT_FALSE(c.slide->canMoveIcons);
        EXPECT_EQ(c.lastMove(), s.left ? "left" : "right");
        c.h.stepFor(0.55f);
        EXPECT_TRUE(c.slide->canMoveIcons);
        EXPECT_EQ(c.slide->currentIndex, s.index);
        EXPECT_EQ(c.slide->prevIndex, s.index);
        EXPECT_EQ(c.shownPanel(), s.index);
        EXPECT_EQ(c.raisedSelector(), s.index);
    }
}

TEST(MenuSlideTest, AnArrowPressedNearTheEndOfASlideRunsAfterItAndAnEarlierOneIsDropped) {
    struct Case {
        float pressedAfter;
        int endsAt;
    };
    // The slide takes 0.5 s and a press is kept for 0.15 s: 0.1 s before the end it runs,
    // 0.2 s or 0.3 s before the end it is dropped.
    for (const Case& k : {Case{0.4f, 3}, Case{0.3f, 2}, Case{0.2f, 2}}) {
        Carousel c;
        c.slide->moveIconsLeft();
        c.h.stepFor(k.pressedAfter);
        c.slide->moveIconsLeft();
        EXPECT_TRUE(c.slide->IzqBuffer);
        // Long enough for both slides in the longest case: pressed at 0.2 s, 0.3 s remain of the
        // first, and a second would take 0.5 s.
        c.h.stepFor(1.5f);
        EXPECT_EQ(c.slide->currentIndex, k.endsAt) << "pressed after " << k.pressedAfter;
        EXPECT_EQ(c.shownPanel(), k.endsAt) << "pressed after " << k.pressedAfter;
        EXPECT_FALSE(c.slide->IzqBuffer);
    }
}

TEST(MenuSlideTest, ASelectorJumpsToItsPanelFromEitherSide) {
    Carousel c;
    c.slide->moveTo(1);
    EXPECT_TRUE(c.slide->canMoveIcons) << "the panel on show";
    c.slide->moveTo(3);
    EXPECT_TRUE(c.slide->particleTouch->isPlaying());
    // It sparkles where the dot was before the dot rose.
    EXPECT_EQ(c.slide->particleTouch->transform().position(),
              c.slide->Selectors[3]->position() - toy::Vec3(0, MenuSlide::SELECTOR_RISE, 0));
    EXPECT_EQ(c.lastMove(), "left");
    c.slide->moveTo(0);
    EXPECT_EQ(c.slide->currentIndex, 3) << "ignored during a slide";
    c.h.stepFor(0.55f);
    EXPECT_EQ(c.shownPanel(), 3);
    c.slide->moveTo(0);
    // From 3 to 0 a selector goes right, towards the lower index, although the left arrow also
    // leads from 3 to 0.
    EXPECT_EQ(c.lastMove(), "right");
    c.h.stepFor(0.55f);
    EXPECT_EQ(c.shownPanel(), 0);
    EXPECT_EQ(c.raisedSelector(), 0);
}

TEST(MenuSlideTest, ThePlayButtonWaitsForAFreshSlideThenOpensTheMinigame) {
    Carousel c;
    GameLoadingScreen& loading = **GameLoadingScreen::myGameLoadingScreen;
    ASSERT_EQ(c.slide->GameLoadingScreen.get(), &loading);
    c.slide->moveIconsLeft();
    c.slide->OpenGame("MgTiny");
    EXPECT_FALSE(loading.onTransition) << "a slide began less than 0.25 s ago";
    // 0.3 s is past the 0.25 s wait but short of the slide's 0.5 s, so the game opens while the
    // panels are still moving.
    c.h.stepFor(0.3f);
    c.slide->OpenGame("MgTiny");
    EXPECT_TRUE(loading.onTransition);
    EXPECT_FALSE(c.slide->canMoveIcons);
}

}  // namespace
