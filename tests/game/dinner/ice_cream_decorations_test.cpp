/*
 * Checks where decorations go when dropped on or away from an ice cream, and in what order they
 * are drawn. The fixture calls the controllers directly to reach the decorating stage and then
 * moves decorations with real drags. The order of calls matters: the menu opens the station, three
 * scoops are added one after another, and only then does ReturnMain move on to decorating.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "dinner_fixture.h"
#include "minigames/dinner/decoration_ice_cream.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "minigames/dinner/ice_cream_controller.h"
#include "toy/render/sprite_renderer.h"

namespace dinner_test {
namespace {

// The game's ice-cream station at its decorating stage, three scoops on the cone.
class IceCreamDecorationsTest : public ::testing::Test, public DinnerFixture {
protected:
    IceCreamDecorationsTest() : DinnerFixture({}) {
        EXPECT_TRUE(h.loadScene("MgDinner"));
        h.stepFor(2);
        decorate();
    }

    // Also used for a second ice cream in the same run, so the table has to be free and the
    // verdict over when it is called.
    void decorate() {
        GameControllerPrincessDinner& dinner = get<GameControllerPrincessDinner>("Dinner");
        dinner.OpenMainMenu();
        dinner.OpenGame(2);
        h.stepFor(0.6f);
        IceCreamController& ice = get<IceCreamController>("IceCream");
        for (int flavour : {0, 1, 2}) {
            // Each scoop gets 0.7 s to settle before the next is asked for.
            ice.GetIceCream(flavour);
            h.stepFor(0.7f);
        }
        // With scoops on the cone this leads to the decorations. Called again at that stage, it
        // sends the cone to the table.
        ice.ReturnMain();
        h.stepFor(0.6f);
    }
    DecorationIceCream& inSlot(int slot) {
        toy::Transform& place = object("Slot" + std::to_string(slot)).transform();
        // The result is a reference, so an empty slot cannot be reported by a null; throwing ends
        // the test with a clear message.
        if (place.childCount() == 0) throw std::runtime_error("an empty slot");
        return *place.child(0)->object().getComponent<DecorationIceCream>();
    }
    toy::Vec3 stackOrigin() { return object("ConeSpot/Cone/Stack").transform().position(); }
    // Drags the decoration of `slot` to `to` and waits for its landing.
    DecorationIceCream& dropFrom(int slot, toy::Vec3 to) {
        // Looked up before the drag, because a placed decoration hangs under the stack and its
        // slot no longer leads to it.
        DecorationIceCream& decoration = inSlot(slot);
        drag(decoration.transform().position(), to);
        h.stepFor(0.8f);
        return decoration;
    }
};

TEST_F(IceCreamDecorationsTest, AFarDropJumpsBackToItsSlotAndCanBeTakenAgainAfterItsJump) {
    const toy::Vec3 corner = screenToWorld({10, 710});
    // Guards the test itself: the corner has to be more than 10 units from the stack, or the drop
    // might not count as a far one.
    ASSERT_GT(glm::distance(toy::Vec2(corner), toy::Vec2(stackOrigin())), 10.0f);
    DecorationIceCream& cherry = inSlot(1);
    drag(cherry.transform().position(), corner);
    // The cherry is a child of its slot again at once, but it cannot be touched until the jump
    // ends, within 0.27 s.
    EXPECT_FALSE(cherry.canTouch) << "jumping back";
    EXPECT_EQ(cherry.transform().parent(), &object("Slot1").transform());
    h.stepFor(0.27f);
    EXPECT_TRUE(cherry.canTouch);
    EXPECT_NEAR(glm::length(cherry.transform().localPosition()), 0, 1e-3f);
    EXPECT_FLOAT_EQ(cherry.transform().localScale().x, 1);

    drag(cherry.transform().position(), stackOrigin());
    EXPECT_EQ(cherry.transform().parent(), &object("ConeSpot/Cone/Stack").transform())
        << "taken again and placed";
}

TEST_F(IceCreamDecorationsTest, DecorationsLandOnTheScoopsAndEachIsDrawnAboveTheLast) {
    ASSERT_EQ(get<FoodEatable>("ConeSpot/Cone").CountDecorations, 3);
    // Starting from 0, the first decoration needs an order of at least 1, and each later one has
    // to exceed the one before.
    int lastOrder = 0;
    for (int slot = 0; slot < 5; ++slot) {
        DecorationIceCream& decoration = dropFrom(slot, stackOrigin() + toy::Vec3(0, 1, 0));
        SCOPED_TRACE("slot " + std::to_string(slot));
        const toy::Vec3 offset = decoration.transform().position() - stackOrigin();
        // Wherever a decoration lands, it stays within 1 unit to either side of the stack's origin
        // and 0 to 3 units above it; 1e-3 allows for rounding.
        EXPECT_LE(std::abs(offset.x), 1 + 1e-3f);
        EXPECT_GE(offset.y, -1e-3f);
        EXPECT_LE(offset.y, 3 + 1e-3f);
        EXPECT_FALSE(decoration.col->enabled()) << "it stays";
        EXPECT_FLOAT_EQ(decoration.transform().localScale().y, 1);
        EXPECT_GT(decoration.sprite->sortingOrder(), lastOrder);
        lastOrder = decoration.sprite->sortingOrder();
        for (toy::Transform* part : decoration.transform().children())
            if (auto* drawn = part->object().getComponent<toy::SpriteRenderer>())
                EXPECT_GT(drawn->sortingOrder(), lastOrder)
                    << part->object().name() << " shows on its topping";
    }
    EXPECT_TRUE(get<FoodEatable>("ConeSpot/Cone").hasChilli) << "slot 4 holds the chilli";

    // A second ice cream, after the first was eaten: its decorations go on above.
    toy::SceneObject& cone = object("ConeSpot/Cone");
    // Six seconds after the drag the meal and the verdict are over, so decorate() can open the
    // menu again.
    get<IceCreamController>("IceCream").ReturnMain();
    h.stepFor(0.7f);
    drag(cone.transform().position(), at("Princess"));
    h.stepFor(6);
    EXPECT_EQ(object("ConeSpot/Cone/Stack").transform().childCount(), 0);
    decorate();
    EXPECT_FALSE(get<FoodEatable>("ConeSpot/Cone").hasChilli) << "a new ice cream is not spicy";
    // lastOrder still holds the order of the fifth decoration on the eaten ice cream, so the
    // numbering has to carry on from one ice cream to the next.
    EXPECT_GT(dropFrom(0, stackOrigin()).sprite->sortingOrder(), lastOrder);
}

}  // namespace
}  // namespace dinner_test
