/*
 * Plays the burger station in the game's MgDinner scene, reached through the menu as view 4.
 * Ingredients are dragged from numbered slots onto the bun, where they become children of its
 * stack, and a landed one is replaced in its slot. The stacking height and drawing order are kept
 * in statics shared by the ingredients, so serving a burger has to reset them for the next one.
 */
#include <gtest/gtest.h>

#include "dinner_fixture.h"
#include "minigames/dinner/burguer_controller.h"
#include "minigames/dinner/food_controller.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"

namespace dinner_test {
namespace {

// The game's burger station, opened through the menu.
class BurgerStationTest : public ::testing::Test, public DinnerFixture {
protected:
    // Empty options leave the content root at its default, since this scene belongs to the game
    // and not to the test content.
    BurgerStationTest() : DinnerFixture({}) {
        EXPECT_TRUE(h.loadScene("MgDinner"));
        h.stepFor(2);
        open();
    }

    void open() {
        GameControllerPrincessDinner& dinner = get<GameControllerPrincessDinner>("Dinner");
        // The menu has to be open before a view can be chosen, and the wait afterwards covers the
        // switch of views.
        dinner.OpenMainMenu();
        dinner.OpenGame(4);
        h.stepFor(0.6f);
    }
    toy::SceneObject& bun() { return object("BunSpot/Bun"); }
    toy::Transform& stack() { return object("BunSpot/Bun/Stack").transform(); }
    FoodController& inSlot(int slot) {
        toy::Transform& place = object("BSlot" + std::to_string(slot)).transform();
        // Ends the test with a clear error if a slot was not refilled, before the missing child is
        // used.
        if (place.childCount() == 0) throw std::runtime_error("an empty slot");
        return *place.child(0)->object().getComponent<FoodController>();
    }
    // Drags the ingredient of `slot` onto the bun and waits for its landing.
    FoodController& put(int slot) {
        FoodController& item = inSlot(slot);
        // The drop is aimed one unit above the stack's origin. Where the ingredient comes to rest
        // is set by the stack and not by this point.
        drag(item.transform().position(), stack().position() + toy::Vec3(0, 1, 0));
        h.stepFor(0.8f);
        return item;
    }
    float heightOf(const FoodController& item) {
        return item.transform().position().y - stack().position().y;
    }
};

TEST_F(BurgerStationTest, IngredientsStackByTheirPlaceAndOwnOffsets) {
    // Read from the waiting patty before anything is placed, so the expected heights follow the
    // scene's own values.
    const float p = inSlot(0).placeOffset, m = inSlot(0).MyOffset;
    ASSERT_GT(p, 0);
    // The first patty lies at p, and each further one p + m higher. With p = 0.2 and m = 0.1 the
    // heights would be 0.2, 0.5 and 0.8.
    const float want[] = {p, 2 * p + m, 3 * p + 2 * m};
    int lastOrder = 0;
    for (float height : want) {
        FoodController& patty = put(0);
        EXPECT_NEAR(heightOf(patty), height, 1e-3f);
        EXPECT_EQ(patty.transform().parent(), &stack());
        EXPECT_GT(patty.sprite->sortingOrder(), lastOrder) << "drawn above the one before";
        lastOrder = patty.sprite->sortingOrder();
    }
}

TEST_F(BurgerStationTest, LandedIngredientsAreReplacedAndTheChilliMakesItSpicy) {
    // The reference stays with the piece that was moved, so it can be compared with whatever waits
    // in the slot now.
    FoodController& cheese = put(1);
    EXPECT_NE(&inSlot(1), &cheese) << "a new one in the slot";
    EXPECT_FALSE(get<FoodEatable>("BunSpot/Bun").hasChilli);
    h.stepFor(0.25f);
    EXPECT_FLOAT_EQ(inSlot(1).transform().localScale().x, 1) << "grown in";
    put(2);
    EXPECT_TRUE(get<FoodEatable>("BunSpot/Bun").hasChilli);
    EXPECT_EQ(stack().childCount(), 2);

    FoodController& tomato = inSlot(4);
    drag(tomato.transform().position(), screenToWorld({10, 710}));
    h.stepFor(0.3f);
    EXPECT_EQ(&inSlot(4), &tomato) << "a far drop jumps back, nothing is refilled";
    EXPECT_TRUE(tomato.canTouch);
    EXPECT_EQ(stack().childCount(), 2);
}

TEST_F(BurgerStationTest, ServingResetsTheStackForTheNextBurger) {
    put(0);
    put(5);
    // Kept as a reference because serving moves the bun under "FoodPlace", and the path
    // "BunSpot/Bun" finds nothing until it comes back.
    toy::SceneObject& dish = bun();
    BurguerController& station = get<BurguerController>("Burger");
    station.ReturnMain();
    // A second press while the first return is under way must not disturb the serving.
    station.ReturnMain();
    h.stepFor(0.7f);
    EXPECT_EQ(dish.transform().parent(), &object("FoodPlace").transform());
    // These are the starting values: no height used up and the first drawing order.
    EXPECT_EQ(*FoodController::currentOffset, 0);
    EXPECT_EQ(*FoodController::CurrentOrderOffset, 1);
    drag(dish.transform().position() + toy::Vec3(0, 1, 0), at("Princess"));
    // Covers the meal and the bun's way back to its spot, which stack() needs in order to find it
    // by path again.
    h.stepFor(6);
    EXPECT_EQ(stack().childCount(), 0);

    open();
    EXPECT_TRUE(station.CanBack);
    FoodController& patty = put(0);
    EXPECT_NEAR(heightOf(patty), patty.placeOffset, 1e-3f) << "the new burger starts at the bun";
}

}  // namespace
}  // namespace dinner_test
