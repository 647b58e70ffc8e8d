/*
 * Loads a dinner scene with its references left unset and calls the menu, the stations and the
 * dish one after another. Wrong indexes and absent parts must show up as log lines, and the later
 * calls must still work after the earlier refusals.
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
    // Keeps the expected messages out of the output; the harness still collects them, as the
    // checks below read them. The setting is global, so it is switched back at the end.
    toy::log::setQuiet(true);
    ASSERT_TRUE(f.h.loadScene("BrokenDinner"));
    // One frame lets the components start up and report what they lack.
    f.h.step();
    EXPECT_TRUE(f.h.log().contains("GameControllerPrincessDinner on 'Dinner': no MenuBtn"));
    EXPECT_TRUE(f.h.log().contains("no ObjectPooling in the scene"));
    EXPECT_TRUE(f.h.log().contains("a Mask and two MaskPositions are needed"));
    EXPECT_TRUE(f.h.log().contains("FoodEatable on 'Dish': no place to return to"));

    auto& dinner = f.get<GameControllerPrincessDinner>("Dinner");
    auto& dish = f.get<FoodEatable>("Dish");
    dinner.OpenMainMenu();
    dinner.OpenGame(2);
    EXPECT_TRUE(f.h.log().contains("no view 2 in Games"));
    EXPECT_TRUE(dinner.canOpenGame) << "a refused switch leaves the menu usable";
    dinner.CloseMainMenu();
    dinner.EatItem();
    dinner.DrinkItem();

    auto& cakes = f.get<HotCakeController>("Cakes");
    cakes.GetHotCake();
    cakes.SpawnDecorations(5);
    EXPECT_TRUE(f.h.log().contains("no topping 5 in Decorations"));
    cakes.SpawnDecorations(0);
    cakes.ReturnMain();
    auto& ice = f.get<IceCreamController>("Ice");
    ice.GetIceCream(0);
    EXPECT_TRUE(f.h.log().contains("no flavour 0"));
    ice.ReturnMain();
    // Returning twice in a row must be as harmless as returning once.
    ice.ReturnMain();
    auto& soda = f.get<SodaController>("Soda");
    soda.StarFill(0);
    EXPECT_TRUE(f.h.log().contains("no colour 0 in Colors"));
    soda.ReturnMain();
    auto& burger = f.get<BurguerController>("Burger");
    burger.PlaceBurguer(2);
    EXPECT_TRUE(f.h.log().contains("no ingredient slot 2"));
    burger.ReturnMain();
    dinner.SetCurrentFood(dish);
    // Gives work that the calls above put off until later the time to run against the unset scene
    // as well.
    f.h.stepFor(6);

    // By now the dish has been handed over, so the drag gets as far as trying to serve it and
    // fails there.
    f.drag(f.at("Dish"), {3, 0, 0});
    EXPECT_TRUE(f.h.log().contains("FoodEatable on 'Dish': no ParentPosition to serve to"));
    EXPECT_TRUE(dish.canTouch) << "still there to be picked up";
    toy::log::setQuiet(false);
}

}  // namespace
}  // namespace dinner_test
