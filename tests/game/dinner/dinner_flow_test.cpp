/*
 * Plays the small DinnerTable scene from greeting to verdict and checks what is shown, where
 * dishes hang and what the princess plays. Taps and drags go through the screen, while goTo, serve
 * and the verdict tests call the controller directly to get to a state quickly. Simulated time
 * runs on through a test, so its waits add up: changing one moves the moment of each check after
 * it.
 */
#include <gtest/gtest.h>

#include "dinner_fixture.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"

namespace dinner_test {
namespace {

class DinnerFlowTest : public ::testing::Test, public DinnerFixture {
protected:
    // A constructor cannot use ASSERT macros, which return from the function, so a failed load is
    // only recorded here. The one frame stepped lets the first checks find the greeting already
    // playing.
    DinnerFlowTest() : DinnerFixture({.contentRoot = kTestContent}) {
        EXPECT_TRUE(h.loadScene("DinnerTable"));
        h.step();
    }

    GameControllerPrincessDinner& dinner() { return get<GameControllerPrincessDinner>("Dinner"); }
    float menuButtonScale() { return object("MenuBtn").transform().localScale().x; }
    // Greeting over, then the station of `view` through the menu.
    void goTo(int view) {
        // Two seconds outlast the greeting, which is over by about 1.55 s, and the last 0.6 s
        // outlasts the switch of views. The menu has to be opened first, because canOpenGame is
        // false while it is closed.
        h.stepFor(2);
        dinner().OpenMainMenu();
        dinner().OpenGame(view);
        h.stepFor(0.6f);
    }
    // The station's dish handed over and set on the table.
    void serve(const std::string& dish) {
        // The dish should belong to the station that is open. After 0.6 s the view is the table
        // again and the dish hangs under FoodPlace.
        dinner().SetCurrentFood(get<FoodEatable>(dish));
        h.stepFor(0.6f);
    }
};

TEST_F(DinnerFlowTest, ThePrincessWavesThenTheMenuButtonPopsAndPulses) {
    EXPECT_EQ(playing(), "waving");
    EXPECT_FALSE(active("MenuBtn"));
    EXPECT_FALSE(active("Menu"));
    h.stepFor(1.55f);
    EXPECT_EQ(playing(), "idle");
    EXPECT_TRUE(active("MenuBtn"));
    h.stepFor(0.25f);
    EXPECT_NEAR(menuButtonScale(), 1, 0.01f) << "popped in 0.2 s";
    h.stepFor(0.5f);
    // The pulse is sampled on its way, so only a range can be checked: above the resting 1 by a
    // clear margin and still below the peak of 1.05.
    EXPECT_GT(menuButtonScale(), 1.01f) << "pulsing towards 1.05";
    EXPECT_LT(menuButtonScale(), 1.05f);
}

// Press, wait, and what a child sees after each step.
TEST_F(DinnerFlowTest, TheMenuSwitchesViewsOnceAndTheHomeButtonShowsOnTheTableOnly) {
    // One row of the table: an empty `press` only waits, and the other fields are the state
    // expected after the wait.
    struct Step {
        const char* press;
        float wait;
        int view;
        bool canOpen, menu, menuButton, home;
    };
    // ToPlates asks for view 1, but 0.1 s later the view is still 0 and canOpenGame is already
    // false. The ToCups tap falls into that gap, so 0.6 s later the view is 1 and not 2. The last
    // row presses nothing and expects the same state to hold.
    const Step steps[] = {
        {"", 2, 0, false, false, true, true},
        {"MenuBtn", 0.3f, 0, true, true, false, true},
        {"ToPlates", 0.1f, 0, false, true, false, false},
        {"ToCups", 0.6f, 1, true, false, false, false},  // came during the switch: ignored
        {"", 0, 1, true, false, false, false},
    };
    for (const Step& s : steps) {
        // The first character of an empty string is its terminator, which is zero, so such a row
        // taps nothing.
        if (*s.press) tap(s.press);
        h.stepFor(s.wait);
        SCOPED_TRACE(std::string("after ") + s.press);
        EXPECT_EQ(dinner().currentGame, s.view);
        EXPECT_EQ(dinner().canOpenGame, s.canOpen);
        EXPECT_EQ(active("Menu"), s.menu);
        EXPECT_EQ(active("MenuBtn"), s.menuButton);
        EXPECT_EQ(active("Home"), s.home);
    }
    EXPECT_TRUE(active("Plates"));
    EXPECT_FALSE(active("Cups"));
    EXPECT_FALSE(active("Table"));
}

TEST_F(DinnerFlowTest, ClosingTheMenuBringsTheButtonBackPulsing) {
    h.stepFor(2);
    tap("MenuBtn");
    h.stepFor(0.3f);
    tap("Close");
    h.stepFor(0.3f);
    EXPECT_FALSE(active("Menu"));
    EXPECT_TRUE(active("MenuBtn"));
    EXPECT_FALSE(dinner().canOpenGame);
    h.stepFor(0.5f);
    EXPECT_GT(menuButtonScale(), 1.01f);
}

TEST_F(DinnerFlowTest, AServedMealIsEatenAndGoesBackToItsStationWithItsPartsFreed) {
    goTo(1);
    // The plate stands at x = 4; had it followed the finger it would now be near x = 2.
    drag(at("Plate"), at("Plate") + toy::Vec3(-2, 2, 0));
    EXPECT_NEAR(at("Plate").x, 4, 1e-4f) << "untouchable in its station";

    serve("Plate");
    EXPECT_EQ(dinner().currentGame, 0);
    EXPECT_EQ(object("Plate").transform().parent(), &object("FoodPlace").transform());
    EXPECT_TRUE(active("Plate"));
    EXPECT_FALSE(active("MenuBtn"));

    drag(at("Plate"), at("Princess"));
    EXPECT_EQ(object("Plate").transform().parent(), &object("Mouth").transform()) << "jumping to her mouth";
    // Half a second covers the jump and the bite. The plate goes home at once, long before the
    // tasting and the verdict are over.
    h.stepFor(0.5f);
    EXPECT_EQ(object("Plate").transform().parent(), &object("PlateSpot").transform());
    EXPECT_EQ(object("Plate").transform().localScale(), toy::Vec3(1));
    EXPECT_EQ(object("Plate/Stack").transform().childCount(), 0) << "the parts left the stack";
    // A pooled part has to come back inactive, at scale 1 and without a parent, or the next dish
    // built from it would inherit leftovers of this one.
    EXPECT_FALSE(object("Cake").activeSelf()) << "free in the pool again";
    EXPECT_EQ(object("Cake").transform().localScale(), toy::Vec3(1));
    EXPECT_EQ(object("Cake").transform().parent(), nullptr);

    EXPECT_EQ(playing(), "tasting");
    h.stepFor(5.2f);
    EXPECT_EQ(playing(), "idle");
    EXPECT_TRUE(active("MenuBtn"));
    EXPECT_FALSE(active("FoodPlace"));
    // A pulsing button would be visibly above 1 by now, as it is after a drink, so an exact 1
    // shows that no pulse was started.
    h.stepFor(0.7f);
    EXPECT_FLOAT_EQ(menuButtonScale(), 1) << "after a meal the button stands still";
}

TEST_F(DinnerFlowTest, AServedDrinkStaysAtHerMouthAWhileThenReturnsAsItIs) {
    goTo(2);
    serve("Cup");
    drag(at("Cup"), at("Princess"));
    h.stepFor(0.5f);
    EXPECT_EQ(object("Cup").transform().parent(), &object("Mouth").transform());
    EXPECT_NEAR(object("Cup").transform().localScale().x, 0.6f, 1e-3f);
    EXPECT_NEAR(at("Cup").y, at("Mouth").y, 1e-3f);
    EXPECT_EQ(playing(), "drinking");
    // This brings the time since the drag to 2.9 s with the cup still at her mouth; the 0.2 s
    // below brings it to 3.1 s with the cup gone home. The return must fall between the two.
    h.stepFor(2.4f);
    EXPECT_EQ(object("Cup").transform().parent(), &object("Mouth").transform());
    h.stepFor(0.2f);
    EXPECT_EQ(object("Cup").transform().parent(), &object("CupSpot").transform());
    EXPECT_TRUE(object("Cup/Stack/Juice").activeSelf()) << "a drink's parts stay";
    h.stepFor(2.6f);
    EXPECT_EQ(playing(), "idle");
    h.stepFor(0.8f);
    EXPECT_GT(menuButtonScale(), 1.01f) << "after a drink the button pulses again";
}

// The verdict after a meal: chilli first, then the disgust memory.
TEST_F(DinnerFlowTest, TheVerdictIsSpicyForChilliAndNeverDisgustTwiceInARow) {
    struct Case {
        bool chilli, disgustBefore;
        const char* verdict;
        bool disgustAfter;
    };
    const Case cases[] = {
        {true, false, "spicy", false},
        {true, true, "spicy", true},  // the memory survives a spicy dish
        {false, true, "yummy", false},
    };
    h.stepFor(2);
    for (const Case& c : cases) {
        // Both flags are set anew in each round, since the round before may have changed them.
        // EatItem is called without a served dish because only the timing and the verdict matter
        // here.
        dinner().hasChilli = c.chilli;
        dinner().prevDisgust = c.disgustBefore;
        dinner().EatItem();
        // The bite at 0.3 s, the tasting a frame later for its 1.5 s less the 0.2 s mix, then
        // the 1.5 s wait: the verdict comes about 3.13 s after the meal.
        const float verdictAt = 0.3f + h.frameStep() + (1.5f - 0.2f) + 1.5f;
        h.stepFor(verdictAt - 0.05f);
        EXPECT_EQ(playing(), "tasting") << "no verdict before the tasting wait ends";
        h.stepFor(0.1f);
        EXPECT_EQ(playing(), c.verdict) << c.chilli << c.disgustBefore;
        EXPECT_EQ(dinner().prevDisgust, c.disgustAfter) << c.chilli << c.disgustBefore;
        // Lets the verdict play out, so that the next round does not start in the middle of it.
        h.stepFor(2.5f);
    }
}

TEST_F(DinnerFlowTest, PlainDishesAreMostlyYummyAndADisgustIsAlwaysFollowedByYummy) {
    h.stepFor(2);
    int disgusts = 0;
    const int dishes = 60;
    std::string last;
    for (int i = 0; i < dishes; ++i) {
        dinner().DrinkItem();
        // The verdict is due 2.8 s after the drink. The checks stand 0.05 s to either side of it,
        // at 2.75 s and 2.85 s.
        h.stepFor(0.3f + 2.5f - 0.05f);
        ASSERT_EQ(playing(), "drinking") << "no verdict before the drink is down";
        h.stepFor(0.1f);
        const std::string verdict = playing();
        ASSERT_TRUE(verdict == "yummy" || verdict == "disgust") << verdict;
        EXPECT_FALSE(verdict == "disgust" && last == "disgust") << "dish " << i;
        disgusts += verdict == "disgust";
        last = verdict;
        h.stepFor(2.5f);
    }
    // The verdict varies from dish to dish, so only loose bounds are checked. Strict alternation
    // would give 30 disgusts in 60 dishes; staying below that shows that yummy also follows yummy.
    EXPECT_GT(disgusts, 5);
    EXPECT_LT(disgusts, dishes / 2);
}

}  // namespace
}  // namespace dinner_test
