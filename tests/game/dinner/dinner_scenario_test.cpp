/*
 * Plays whole meals in the real MgDinner scene using only taps and drags on the screen, from the
 * menu through cooking and serving to the verdict. State is read from the scene tree: a dish's
 * parent tells whether it is at its station or on the table, and the children of its stack are
 * what has been put on it. Each wait covers the transition started by the press before it, so a
 * shorter one would send the next tap into a view that is still switching.
 */
#include <gtest/gtest.h>

#include "dinner_fixture.h"
#include "minigames/dinner/food_controller.h"
#include "minigames/dinner/hot_cake_controller.h"

namespace dinner_test {
namespace {

// The game's dinner played through the camera, as a child plays it.
class DinnerScenarioTest : public ::testing::Test, public DinnerFixture {
protected:
    // No frame is stepped here, so each test decides how much of the greeting to run before its
    // first tap.
    DinnerScenarioTest() : DinnerFixture({}) { EXPECT_TRUE(h.loadScene("MgDinner")); }

    void press(const std::string& button, float wait) {
        tap(button);
        h.stepFor(wait);
    }
};

TEST_F(DinnerScenarioTest, AHotCakeStackIsCookedServedAndEaten) {
    h.step();
    EXPECT_EQ(playing(), "waving") << "she greets";
    h.stepFor(2);
    press("MenuBtn", 0.4f);
    press("EntryHotCakes", 0.7f);
    ASSERT_TRUE(active("HotCakes"));
    // Each flip moves one finished cake onto the plate, and 0.7 s is enough for the pan to be
    // ready again. Three flips and two toppings give the five children checked below.
    for (int i = 0; i < 3; ++i) press("FlipBtn", 0.7f);
    press("Topping1", 0.4f);
    press("Topping2", 0.4f);
    // Kept as references because serving moves the plate under FoodPlace, where the path
    // "PlateSpot/Plate" no longer describes it.
    toy::SceneObject& plate = object("PlateSpot/Plate");
    toy::Transform& stack = object("PlateSpot/Plate/Stack").transform();
    ASSERT_EQ(stack.childCount(), 5) << "three cakes, butter and a strawberry";
    // A copy of the list, taken while the stack is full: eating empties the stack, and the parts
    // could not be reached through it afterwards.
    const std::vector<toy::Transform*> parts = stack.children();

    press("HotCakes/ServeBtn", 0.7f);
    EXPECT_TRUE(active("Table"));
    EXPECT_FALSE(active("HotCakes"));
    EXPECT_EQ(plate.transform().parent(), &object("FoodPlace").transform()) << "on the table before her";

    h.drag(0, screenOf(plate.transform().position()), screenOf("Princess"), 0.6f);
    h.stepFor(0.6f);
    EXPECT_EQ(playing(), "tasting");
    EXPECT_EQ(plate.transform().parent(), &object("PlateSpot").transform()) << "eaten: back at its station";
    EXPECT_EQ(stack.childCount(), 0);
    for (toy::Transform* part : parts) EXPECT_FALSE(part->object().activeSelf()) << "back in the pool";

    // About 3.3 s after the drag the verdict is showing. Without chilli it may be either of two,
    // so both are accepted.
    h.stepFor(2.7f);
    const std::string verdict = playing();
    EXPECT_TRUE(verdict == "yummy" || verdict == "disgust") << verdict;
    EXPECT_FALSE(active("MenuBtn"));
    h.stepFor(3);
    EXPECT_EQ(playing(), "idle");
    EXPECT_TRUE(active("MenuBtn")) << "ready for the next dish";

    press("MenuBtn", 0.4f);
    press("EntryHotCakes", 0.7f);
    EXPECT_EQ(stack.childCount(), 0) << "a fresh plate";
    toy::SceneObject* waiting = get<HotCakeController>("HotCakes").CurrentCake.get();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->activeInHierarchy()) << "a new cake waits on the pan";
}

TEST_F(DinnerScenarioTest, AnIceCreamWithChilliMakesHerSpicy) {
    h.stepFor(2.1f);
    press("MenuBtn", 0.4f);
    press("EntryIceCream", 0.7f);
    press("Lever0", 0.7f);
    press("Lever3", 0.7f);
    // The first press of this button ends the scooping and leads to the decorations; the second
    // one, further down, sends the cone to the table.
    press("IceCream/ServeBtn", 0.7f);
    toy::SceneObject& cone = object("ConeSpot/Cone");
    // Fetched before the drag, since the chilli leaves Slot4 once it is placed.
    toy::SceneObject& chilli = object("Slot4").transform().child(0)->object();
    // The drop is aimed 3 units above the cone's own position, up where the scoops are.
    h.drag(0, screenOf("Slot4"), screenOf(cone.transform().position() + toy::Vec3(0, 3, 0)), 0.5f);
    h.stepFor(0.8f);
    EXPECT_EQ(chilli.transform().parent(), &object("ConeSpot/Cone/Stack").transform()) << "on the ice cream";

    press("IceCream/ServeBtn", 0.7f);
    h.drag(0, screenOf(cone.transform().position() + toy::Vec3(0, 2, 0)), screenOf("Princess"), 0.6f);
    h.stepFor(3.3f);
    EXPECT_EQ(playing(), "spicy");
    EXPECT_EQ(cone.transform().parent(), &object("ConeSpot").transform());
    EXPECT_FALSE(chilli.activeSelf()) << "eaten, back in the pool";
}

// Right after Serve the view switches under the fade for half a second: the station going
// away takes no flip and no ingredient then, so nothing strays onto the table or the next dish.
TEST_F(DinnerScenarioTest, TheStationTakesNoTouchWhileTheViewSwitches) {
    h.stepFor(2.1f);
    press("MenuBtn", 0.4f);
    press("EntryHotCakes", 0.7f);
    press("FlipBtn", 0.7f);
    toy::Transform& stack = object("PlateSpot/Plate/Stack").transform();
    ASSERT_EQ(stack.childCount(), 1);
    HotCakeController& cakes = get<HotCakeController>("HotCakes");
    // Remembered by address, so the later check notices even an identical cake taking its place.
    toy::SceneObject* onThePan = cakes.CurrentCake.get();
    // Waiting only 0.1 s puts the flip that follows inside the half second of the switch.
    press("HotCakes/ServeBtn", 0.1f);
    press("FlipBtn", 0.7f);
    EXPECT_EQ(stack.childCount(), 1) << "no cake added during the switch";
    EXPECT_EQ(cakes.CurrentCake.get(), onThePan) << "the pan's cake stays on the pan";
    EXPECT_TRUE(active("Table"));

    h.stepFor(0.5f);
    h.drag(0, screenOf(stack.parent()->position()), screenOf("Princess"), 0.6f);
    // The stack of one cake has to be eaten first: the menu button stays hidden until the meal and
    // its verdict are over.
    h.stepFor(7);
    press("MenuBtn", 0.4f);
    press("EntryBurger", 0.7f);
    ASSERT_TRUE(active("Burger"));
    ASSERT_EQ(object("BSlot1").transform().childCount(), 1);
    toy::SceneObject& meat = object("BSlot1").transform().child(0)->object();
    press("Burger/ServeBtn", 0.1f);
    // Starting about 0.1 s after Serve and lasting 0.2 s, the whole drag ends at about 0.3 s,
    // still within the switch.
    h.drag(0, screenOf("BSlot1"), screenOf("BunSpot"), 0.2f);
    h.stepFor(0.8f);
    EXPECT_EQ(meat.transform().parent(), &object("BSlot1").transform()) << "back in its slot";
    EXPECT_FLOAT_EQ(*FoodController::currentOffset, 0) << "the next burger starts on a bare bun";
}

}  // namespace
}  // namespace dinner_test
