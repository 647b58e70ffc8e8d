/*
 * Checks the salon's row of step panels against the real scene: which panel and arrows show, how
 * far the wall scrolls and what a press does while a slide is running. The tests move between
 * steps by tapping the arrows or by calling ChangeStep, where true means right, then let game time
 * pass before they read the state. canChange is down while a slide runs, and a press made in that
 * time is kept for a moment in one of two buffer flags. The listeners of OnChangeStep belong to
 * the class and not to one controller, so the last test checks that they go with the scene.
 */
#include <gtest/gtest.h>

#include "salon_scene.h"

namespace salon_scene_test {
namespace {

using StepsTest = SalonTest;

TEST_F(StepsTest, TheArrowsSlideOnePanelAtATimeScrollTheWallAndShowOnlyTheUsefulArrow) {
    std::vector<int> heard;
    StepsController::OnChangeStep->add([&heard](int step) { heard.push_back(step); });
    const float wallX = transformOf("WallDecor").position().x;
    EXPECT_FALSE(object("BtnLeft").activeSelf());

    tap("BtnRigth");
    EXPECT_FALSE(steps().canChange);
    EXPECT_TRUE(object("StepCut").activeSelf());
    // The new panel is switched on in the same call and starts far to the right, so it can slide
    // in to Center.
    EXPECT_GT(transformOf("StepCut").position().x, 10);
    h.stepFor(StepsController::SlideTime + 0.05f);
    EXPECT_TRUE(steps().canChange);
    EXPECT_EQ(steps().currentStep, 1);
    EXPECT_FALSE(object("StepComb").activeSelf());
    EXPECT_NEAR(transformOf("StepCut").position().x, transformOf("Center").position().x, 1e-4f);
    EXPECT_NEAR(transformOf("WallDecor").position().x, wallX - steps().scrollMovement, 1e-4f);
    EXPECT_FLOAT_EQ(steps().scrollMovement, 3);

    struct Press {
        bool right;
        int step;
        bool leftShown, rightShown;
    };
    // The first tap already led to step 1, so the walk goes on from there to the last step, 4, and
    // back to 0.
    const Press presses[] = {{true, 2, true, true},  {true, 3, true, true},  {true, 4, true, false},
                             {false, 3, true, true}, {false, 2, true, true}, {false, 1, true, true},
                             {false, 0, false, true}};
    for (const Press& p : presses) {
        p.right ? stepRight() : stepLeft();
        EXPECT_EQ(steps().currentStep, p.step);
        EXPECT_EQ(object("BtnLeft").activeSelf(), p.leftShown) << p.step;
        EXPECT_EQ(object("BtnRigth").activeSelf(), p.rightShown) << p.step;
        for (int i = 0; i < int(steps().steps.size()); ++i)
            EXPECT_EQ(steps().steps[i]->object().activeSelf(), i == p.step)
                << "panel " << i << " at " << p.step;
    }
    // One tap and seven presses give eight events, each with the step arrived at.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0}));
    EXPECT_NEAR(transformOf("WallDecor").position().x, wallX, 1e-4f);
}

TEST(StepsBufferTest, APressDuringASlideIsCarriedOutIfTheSlideEndsWithinAQuarterSecondOfIt) {
    struct Case {
        float secondPressAt;
        bool secondRight;
        int want;
    };
    const Case cases[] = {
        {0.3f, true, 2},  // the slide ends 0.2 s later: carried out
        {0.45f, true, 2},
        {0.2f, true, 1},   // 0.3 s later: forgotten
        {0.3f, false, 0},  // a left press waits just as well
    };
    // A fresh scene for each case, since the current step and the buffer flags would carry over.
    for (const Case& c : cases) {
        toy::testing::Harness h;
        ASSERT_TRUE(h.loadScene("MgSalon"));
        h.step();
        StepsController& steps = *h.world().findFirst<StepsController>();
        steps.ChangeStep(true);
        h.stepFor(c.secondPressAt);
        steps.ChangeStep(c.secondRight);
        // Long enough for the rest of the first slide and a whole second one.
        h.stepFor(1.5f);
        EXPECT_EQ(steps.currentStep, c.want) << c.secondPressAt;
        EXPECT_TRUE(steps.canChange);
        EXPECT_FALSE(steps.changeBufferLeft || steps.ChangeBufferRitgh);
    }
}

TEST_F(StepsTest, PressesPastEitherEndAreIgnoredEvenWhenTheyWaitedForASlide) {
    steps().ChangeStep(false);
    h.stepFor(0.6f);
    EXPECT_EQ(steps().currentStep, 0);
    EXPECT_TRUE(object("StepComb").activeSelf());

    stepRight(3);
    steps().ChangeStep(true);
    h.stepFor(0.3f);
    // Three steps right ended at 3, so the call before this one slides to 4. This press comes 0.2
    // s before that slide ends, so it is carried out and has to stop at the end of the row.
    steps().ChangeStep(true);  // waits for the slide to the last step, then asks for one more
    h.stepFor(1.0f);
    EXPECT_EQ(steps().currentStep, 4);
    EXPECT_TRUE(object("StepGlasses").activeSelf());
    EXPECT_TRUE(steps().canChange);
}

TEST(StepsLifetimeTest, LeavingTheSceneForgetsTheListeners) {
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("MgSalon"));
    h.step();
    EXPECT_GE(StepsController::OnChangeStep->listenerCount(), 1u);
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step();
    EXPECT_EQ(StepsController::OnChangeStep->listenerCount(), 0u);
}

}  // namespace
}  // namespace salon_scene_test
