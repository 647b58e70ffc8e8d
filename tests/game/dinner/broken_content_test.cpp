/*
 * Calls the menu, the four food stations and the serving of a dish in a scene that sets none of
 * their references, and checks the log lines and that refused calls leave the state as it was. One
 * scene serves the whole test, so each part starts from what the one before left. Object counts
 * show that no call makes anything, and flags such as CanGet show that no station stays locked.
 */
#include <gtest/gtest.h>

#include "dinner_fixture.h"
#include "minigames/dinner/burguer_controller.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "minigames/dinner/hot_cake_controller.h"
#include "minigames/dinner/ice_cream_controller.h"
#include "minigames/dinner/soda_controller.h"

namespace dinner_test {
namespace {

// Every operation of a dinner whose scene sets nothing: clear lines, no crash, nothing stuck.
TEST(DinnerBrokenContentTest, EveryOperationIsSkippedWithALogLine) {
    DinnerFixture f({.contentRoot = kTestContent});
    // Quiet is a setting outside the fixture, so it is put back at the end; the harness's log
    // still records the lines that the checks below look for.
    toy::log::setQuiet(true);
    ASSERT_TRUE(f.h.loadScene("BrokenDinner"));
    f.h.step();
    EXPECT_TRUE(f.h.log().contains("GameControllerPrincessDinner on 'Dinner': no MenuBtn"));
    EXPECT_TRUE(f.h.log().contains("no ObjectPooling in the scene"));
    EXPECT_TRUE(f.h.log().contains("a Mask and two MaskPositions are needed"));
    EXPECT_TRUE(f.h.log().contains("FoodEatable on 'Dish': no place to return to"));

    auto& dinner = f.get<GameControllerPrincessDinner>("Dinner");
    auto& dish = f.get<FoodEatable>("Dish");
    // Taken after the first frame, so that whatever is made at the start is already in the number
    // both later checks compare with.
    const size_t objects = f.h.world().objectCount();

    dinner.OpenMainMenu();
    EXPECT_TRUE(dinner.canOpenGame);
    dinner.OpenGame(2);
    EXPECT_TRUE(f.h.log().contains("no view 2 in Games"));
    EXPECT_TRUE(dinner.canOpenGame) << "a refused switch leaves the menu usable";
    EXPECT_EQ(dinner.currentGame, 0);
    dinner.CloseMainMenu();
    EXPECT_FALSE(dinner.canOpenGame);
    dinner.EatItem();
    dinner.DrinkItem();
    // Six seconds give a delayed reaction time to show up, which a check right after the calls
    // would miss.
    f.h.stepFor(6);
    EXPECT_FALSE(dinner.hasChilli);
    EXPECT_EQ(f.h.world().objectCount(), objects) << "no reaction makes anything";

    // A station with no pan, pool or dish stacks nothing and stays ready.
    auto& cakes = f.get<HotCakeController>("Cakes");
    const float cakeOffset = cakes.currentOffset;
    cakes.GetHotCake();
    cakes.SpawnDecorations(5);
    EXPECT_TRUE(f.h.log().contains("no topping 5 in Decorations"));
    // Topping 0 passes the index check that stopped 5 and is refused for the missing stack
    // instead; neither call may advance the offset or the order.
    cakes.SpawnDecorations(0);
    EXPECT_TRUE(f.h.log().contains("the dish has no stack"));
    EXPECT_TRUE(cakes.CanGet);
    EXPECT_FLOAT_EQ(cakes.currentOffset, cakeOffset);
    EXPECT_EQ(cakes.currentOrder, 20);
    cakes.ReturnMain();
    EXPECT_FALSE(cakes.CanBack) << "the way back is taken once";

    auto& ice = f.get<IceCreamController>("Ice");
    ice.GetIceCream(0);
    EXPECT_TRUE(f.h.log().contains("no flavour 0"));
    EXPECT_TRUE(ice.CanGetIceCream);
    EXPECT_FLOAT_EQ(ice.currentOffset, 0);
    EXPECT_EQ(ice.currentOrder, 20);
    // The ice cream has two steps: the first ReturnMain goes on to decorating and keeps CanBack,
    // the second leaves and uses it up.
    ice.ReturnMain();
    EXPECT_EQ(ice.currentStep, 1) << "with nothing to slide, the decorating step comes at once";
    EXPECT_TRUE(ice.CanBack);
    ice.ReturnMain();
    EXPECT_FALSE(ice.CanBack);

    auto& soda = f.get<SodaController>("Soda");
    soda.StarFill(0);
    EXPECT_TRUE(f.h.log().contains("no colour 0 in Colors"));
    EXPECT_FALSE(soda.isFilling);
    soda.ReturnMain();
    EXPECT_FALSE(soda.CanBack);

    auto& burger = f.get<BurguerController>("Burger");
    burger.PlaceBurguer(2);
    EXPECT_TRUE(f.h.log().contains("no ingredient slot 2"));
    EXPECT_FALSE(dish.hasChilli) << "a refused slot adds no chilli";
    burger.ReturnMain();
    EXPECT_FALSE(burger.CanBack);
    EXPECT_EQ(f.h.world().objectCount(), objects) << "no station made anything";

    dinner.SetCurrentFood(dish);
    f.h.stepFor(6);
    EXPECT_EQ(dish.transform().parent(), nullptr) << "with no place to serve to, the dish stays at the top";
    EXPECT_EQ(dinner.currentGame, 0);

    // The drag ends with nowhere to serve the dish; canTouch must be true afterwards, or the dish
    // could not be picked up again.
    f.drag(f.at("Dish"), {3, 0, 0});
    EXPECT_TRUE(f.h.log().contains("FoodEatable on 'Dish': no ParentPosition to serve to"));
    EXPECT_TRUE(dish.canTouch) << "still there to be picked up";
    toy::log::setQuiet(false);
}

}  // namespace
}  // namespace dinner_test
