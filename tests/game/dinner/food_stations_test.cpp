/*
 * Drives the three dinner stations mostly by calling their controllers directly, so that single
 * rules can be checked without going through buttons. The fixture loads the scene, and open() goes
 * through the menu to one station: 1 hot cakes, 2 ice cream, 3 soda. The tests then call the
 * controller, let time pass and read back stack heights, parents, pool state or particle colours.
 * Actions run over time, so the waits decide whether a call meets a busy station or a resting one.
 */
#include <gtest/gtest.h>

#include "dinner_fixture.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "minigames/dinner/hot_cake_controller.h"
#include "minigames/dinner/ice_cream_controller.h"
#include "minigames/dinner/soda_controller.h"
#include "motion/object_pooling.h"
#include "toy/render/particle_system.h"

namespace dinner_test {
namespace {

// The game's dinner scene, a station opened through the menu.
class FoodStationsTest : public ::testing::Test, public DinnerFixture {
protected:
    FoodStationsTest() : DinnerFixture({}) {
        EXPECT_TRUE(h.loadScene("MgDinner"));
        h.stepFor(2);
    }

    GameControllerPrincessDinner& dinner() { return get<GameControllerPrincessDinner>("Dinner"); }
    // Goes through the menu as the game does, then waits for the change of view to finish.
    // currentGame holds the number of the open station and is 0 again once a dish was served.
    void open(int view) {
        dinner().OpenMainMenu();
        dinner().OpenGame(view);
        h.stepFor(0.6f);
    }
    toy::Transform& stackOf(const std::string& dish) { return object(dish + "/Stack").transform(); }
    // Heights of the stack's parts above its origin, in stacking order.
    std::vector<float> heights(const std::string& dish) {
        std::vector<float> out;
        toy::Transform& stack = stackOf(dish);
        // Both positions are in world space, so the difference stays the same wherever the dish
        // stands.
        for (toy::Transform* part : stack.children()) out.push_back(part->position().y - stack.position().y);
        return out;
    }
    static void expectNear(const std::vector<float>& got, const std::vector<float>& want) {
        // The sizes must match before the loop indexes both vectors. A failure leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "part " << i;
    }
};

TEST_F(FoodStationsTest, HotCakesStack04ApartAndToppingsSitAtTheCurrentHeight) {
    open(1);
    HotCakeController& cakes = get<HotCakeController>("HotCakes");
    // Each step: a flip (-1) or a topping, and the heights of the stack afterwards.
    struct Step {
        // Passed to SpawnDecorations as it is, unless negative.
        int topping;
        std::vector<float> heights;
    };
    const Step steps[] = {
        {-1, {0.4f}},
        {-1, {0.4f, 0.8f}},
        {0, {0.4f, 0.8f, 0.4f}},        // syrup: 0.8 below the next cake's height
        {2, {0.4f, 0.8f, 0.4f, 1.2f}},  // a strawberry: at it, not raising it
        {-1, {0.4f, 0.8f, 0.4f, 1.2f, 1.2f}},
    };
    // The steps build on one another on a single plate. Two flips put cakes at 0.4 and 0.8, so the
    // next cake is due at 1.2. Syrup goes to 1.2 - 0.8 = 0.4 and the strawberry to 1.2. Neither
    // raises the height, so the last cake also lands at 1.2.
    for (const Step& s : steps) {
        if (s.topping < 0)
            cakes.GetHotCake();
        else
            cakes.SpawnDecorations(s.topping);
        // Read before any time passes: the call itself must close the station until the part has
        // landed.
        EXPECT_FALSE(cakes.CanGet) << "travelling";
        h.stepFor(0.7f);
        SCOPED_TRACE("after " + std::to_string(s.topping));
        expectNear(heights("Plate"), s.heights);
    }
    EXPECT_TRUE(cakes.CurrentCake->activeInHierarchy()) << "a new cake waits on the pan";
    EXPECT_NEAR(cakes.CurrentCake->transform().position().y, at("CakeSpawn").y, 1e-3f);
}

TEST_F(FoodStationsTest, SyrupAndButterAreNotPutTwiceOnTheSameCake) {
    open(1);
    HotCakeController& cakes = get<HotCakeController>("HotCakes");
    struct Case {
        // Must not be empty, as the failure message reads its last element.
        std::vector<int> before;  // toppings put first (-1: a cake)
        int topping;
        bool accepted;
    };
    const Case cases[] = {
        {{0}, 0, false},    {{1}, 0, false}, {{1}, 1, false}, {{0}, 1, true},
        {{1, -1}, 0, true}, {{0}, 3, true},  {{3}, 0, true},
    };
    // The order matters: butter (1) is accepted after syrup (0), but syrup is refused after
    // butter. A cake in between, as in {1, -1}, makes syrup acceptable again.
    for (const Case& c : cases) {
        // Switching the station off and on gives each case a new start, so toppings from the case
        // before cannot decide this one.
        cakes.object().setActive(false);
        cakes.object().setActive(true);
        for (int t : c.before) {
            if (t < 0)
                cakes.GetHotCake();
            else
                cakes.SpawnDecorations(t);
            h.stepFor(0.7f);
        }
        // Counted after the preparation, so an accepted topping adds exactly one part and a
        // refused one adds none.
        const size_t parts = stackOf("Plate").childCount();
        cakes.SpawnDecorations(c.topping);
        h.stepFor(0.3f);
        EXPECT_EQ(stackOf("Plate").childCount(), parts + (c.accepted ? 1 : 0))
            << c.topping << " after " << c.before.back();
    }
}

TEST_F(FoodStationsTest, TheHotCakePlateIsServedOnlyWhenNothingTravels) {
    open(1);
    HotCakeController& cakes = get<HotCakeController>("HotCakes");
    cakes.GetHotCake();
    // Called with the cake still on its way. The request is dropped, not kept for later: the
    // station is still open after the cake has landed, and ReturnMain has to be called again.
    cakes.ReturnMain();
    h.stepFor(0.7f);
    EXPECT_EQ(dinner().currentGame, 1) << "the back button waits for the cake";
    // Kept from before the plate is served, to follow this very cake back into the pool.
    toy::SceneObject* waiting = cakes.CurrentCake.get();
    cakes.ReturnMain();
    h.stepFor(0.6f);
    EXPECT_EQ(dinner().currentGame, 0);
    EXPECT_FALSE(waiting->activeSelf()) << "the cake on the pan went back to the pool";
    EXPECT_EQ(object("Plate").transform().parent(), &object("FoodPlace").transform());
}

TEST_F(FoodStationsTest, TheIceCreamDecoratesFirstAndIsServedAtTheSecondBackPress) {
    open(2);
    IceCreamController& ice = get<IceCreamController>("IceCream");
    ice.GetIceCream(0);
    h.stepFor(0.7f);
    ice.GetIceCream(2);
    h.stepFor(0.7f);
    // The first scoop sits at the stack's origin and the second one unit above it.
    expectNear(heights("ConeSpot/Cone"), {0, 1});
    EXPECT_EQ(get<FoodEatable>("ConeSpot/Cone").CountDecorations, 2);
    EXPECT_NEAR(at("ConeSpot/Cone").x, at("ScoopSpawn2").x, 1e-3f) << "the cone went under the last scoop";

    // At step 0 this only moves the controls and the cone to their decorating places. The same
    // call at step 1 serves the cone.
    ice.ReturnMain();
    h.stepFor(0.6f);
    EXPECT_EQ(ice.currentStep, 1);
    EXPECT_EQ(dinner().currentGame, 2) << "not served yet";
    EXPECT_NEAR(at("Controls").x, at("StepDecorate").x, 1e-3f);
    EXPECT_NEAR(at("ConeSpot/Cone").x, at("ConeDecorating").x, 1e-3f);

    // Fetched before serving, because the path ConeSpot/Cone no longer fits once the cone hangs
    // under FoodPlace.
    toy::Transform& cone = object("ConeSpot/Cone").transform();
    ice.ReturnMain();
    h.stepFor(0.6f);
    EXPECT_EQ(dinner().currentGame, 0);
    EXPECT_EQ(cone.parent(), &object("FoodPlace").transform());
}

TEST_F(FoodStationsTest, ALeverWithoutAFreeScoopChangesNothing) {
    open(2);
    IceCreamController& ice = get<IceCreamController>("IceCream");
    ObjectPooling& pool = get<ObjectPooling>("Dinner");
    // Must come before the loop, which ends only when the pool returns null. Activating each scoop
    // it hands out uses up the free ones.
    pool.CanSpawnNews = false;
    while (toy::SceneObject* scoop = pool.GetObjPool("scoopMint")) scoop->setActive(true);
    // Lever 3 finds no mint scoop. It must leave no trace: no part, no count, the lever at rest
    // and the station ready for another call.
    ice.GetIceCream(3);
    h.stepFor(0.7f);
    EXPECT_TRUE(ice.CanGetIceCream);
    EXPECT_EQ(stackOf("ConeSpot/Cone").childCount(), 0);
    EXPECT_EQ(get<FoodEatable>("ConeSpot/Cone").CountDecorations, 0);
    EXPECT_TRUE(object("Lever3/Resting").activeSelf());
    // Another flavour still has a free scoop, which shows that the failed call did not block the
    // station.
    ice.GetIceCream(1);
    h.stepFor(0.7f);
    EXPECT_EQ(stackOf("ConeSpot/Cone").childCount(), 1) << "the station keeps working";
}

TEST_F(FoodStationsTest, TheSodaMachineFillsOneFlavourAtATime) {
    open(3);
    SodaController& soda = get<SodaController>("Soda");
    auto& stream = get<toy::ParticleSystem>("Juice");
    soda.StarFill(1);
    h.stepFor(0.5f);
    // Half a second into the first filling, so this call must change neither the picture in the
    // cup nor the colour of the stream.
    soda.StarFill(2);
    EXPECT_TRUE(object("SodaCup/Mask/Orange").activeSelf()) << "refused while the machine runs";
    EXPECT_FALSE(object("SodaCup/Mask/Berry").activeSelf());
    EXPECT_EQ(stream.main().startColor, soda.Colors[1]);
    // Counted from the second call, which did not restart the filling. The extra 0.2 seconds put
    // the check past its end.
    h.stepFor(soda.DurationFill + 0.2f);
    EXPECT_FALSE(soda.isFilling);
    EXPECT_FALSE(stream.isPlaying());
    EXPECT_NEAR(at("SodaCup/Mask").y, at("MaskFull").y, 1e-3f) << "full";

    // No frame runs between this call and the checks, so the emptying, the change of flavour and
    // both particle colours have to happen within the call.
    soda.StarFill(2);
    EXPECT_NEAR(at("SodaCup/Mask").y, at("MaskEmpty").y, 1e-3f) << "emptied first";
    EXPECT_TRUE(object("SodaCup/Mask/Berry").activeSelf());
    EXPECT_FALSE(object("SodaCup/Mask/Orange").activeSelf());
    EXPECT_EQ(stream.main().startColor, soda.Colors[2]);
    EXPECT_EQ(get<toy::ParticleSystem>("Juice/Drops").main().startColor, soda.Colors[2]);
}

TEST_F(FoodStationsTest, AHalfFilledCupIsServedHalfFull) {
    open(3);
    SodaController& soda = get<SodaController>("Soda");
    soda.StarFill(0);
    h.stepFor(0.5f + soda.DurationFill / 2);
    // Measured inside the cup, so a move of the cup itself does not count as a change of level.
    // The value is taken just before serving, which has to stop the stream and freeze the mask
    // there.
    const float level = object("SodaCup/Mask").transform().localPosition().y;
    soda.ReturnMain();
    h.stepFor(1.5f);
    EXPECT_EQ(dinner().currentGame, 0);
    EXPECT_FALSE(get<toy::ParticleSystem>("Juice").isPlaying());
    EXPECT_NEAR(object("SodaCup/Mask").transform().localPosition().y, level, 1e-3f)
        << "the mask stays in the cup";
}

}  // namespace
}  // namespace dinner_test
