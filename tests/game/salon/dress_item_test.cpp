/*
 * Drags hats and glasses onto named spots in the salon scene and checks where each item ends up. A
 * release near the spot makes the item jump there and become the current hat or glasses; a release
 * far away sends it back to its place. The current items are static members of DressItem, shared
 * by all items, so putting on a second hat sends the first one home. Which items can be dragged
 * depends on the salon step the scene stands at.
 */
#include <gtest/gtest.h>

#include "minigames/salon/dress_item.h"
#include "salon_scene.h"

namespace salon_scene_test {
namespace {

// Seconds to wait after a release for the jump to end; at 0.15 s an item is still on its way.
constexpr float kSettled = 0.8f;

class DressTest : public SalonTest {
protected:
    DressTest() { stepRight(3); }

    DressItem& item(const std::string& name) { return *object(name).getComponent<DressItem>(); }
    toy::Vec2 spot(const std::string& name) { return toy::Vec2(transformOf(name).position()); }
    // Drags the item from where it is to a world point, then lets it land.
    void dropAt(const std::string& name, toy::Vec2 at) {
        h.drag(0, screenOf(name), screenAt(at), 0.4f);
        h.stepFor(kSettled);
    }
    // Parent, position, picture and canTouch must all agree, so an item at the right point but
    // with the wrong parent or sprite does not pass.
    bool isWorn(const std::string& name, const std::string& spotName) {
        DressItem& dress = item(name);
        return dress.transform().parent() == &transformOf(spotName) &&
               glm::distance(dress.transform().position(), transformOf(spotName).position()) < 1e-3f &&
               dress.sprite->sprite() == dress.sprites[1] && dress.canTouch;
    }
    // The scale is checked too because worn glasses are shrunk to 1 - OffsetScale, and an item at
    // home has to be full size.
    bool isHome(const std::string& name, const std::string& placeName) {
        DressItem& dress = item(name);
        return dress.transform().parent() == &transformOf(placeName) &&
               glm::length(dress.transform().localPosition()) < 1e-3f &&
               dress.sprite->sprite() == dress.sprites[0] &&
               glm::length(dress.transform().localScale() - toy::Vec3(1)) < 1e-3f && dress.canTouch;
    }
};

TEST_F(DressTest, AHatDroppedNearTheHeadIsWornAndASecondHatSendsTheFirstBack) {
    // This offset is about 3.2 units long and still counts as near, while the (6, -3) in the next
    // test, about 6.7, does not.
    dropAt("PartyHat", spot("HatSpot") + toy::Vec2(2.5f, -2.0f));
    EXPECT_TRUE(isWorn("PartyHat", "HatSpot"));
    EXPECT_EQ(DressItem::CurrentHat.get(), &item("PartyHat"));
    EXPECT_EQ(item("PartyHat").sprite->sortingOrder(), item("PartyHat").initialOrder - 1);

    dropAt("TopHat", spot("HatSpot"));
    EXPECT_TRUE(isWorn("TopHat", "HatSpot"));
    EXPECT_TRUE(isHome("PartyHat", "HatPlace0"));
    EXPECT_EQ(DressItem::CurrentHat.get(), &item("TopHat"));

    // Glasses go on with the hat; a hat dropped far from the head goes home.
    stepRight();
    dropAt("StarGlasses", spot("GlassesSpot"));
    EXPECT_TRUE(isWorn("StarGlasses", "GlassesSpot"));
    EXPECT_NEAR(item("StarGlasses").transform().localScale().x, 1 - item("StarGlasses").OffsetScale, 1e-4f);
    EXPECT_TRUE(isWorn("TopHat", "HatSpot"));
    EXPECT_EQ(DressItem::CurrentGlasses.get(), &item("StarGlasses"));
}

TEST_F(DressTest, TheWornHatTakenOffAndDroppedAwayIsNoLongerWornDroppedBackItStays) {
    struct Drop {
        toy::Vec2 offset;
        bool worn;
    };
    const Drop drops[] = {{{0.5f, 0.5f}, true}, {{6.0f, -3.0f}, false}};
    for (const Drop& d : drops) {
        // On the second pass the crown is already worn, so this drop also puts a worn hat back on
        // its own spot.
        dropAt("Crown", spot("HatSpot"));
        ASSERT_TRUE(isWorn("Crown", "HatSpot"));
        dropAt("Crown", spot("HatSpot") + d.offset);
        EXPECT_EQ(isWorn("Crown", "HatSpot"), d.worn);
        EXPECT_EQ(isHome("Crown", "HatPlace2"), !d.worn);
        EXPECT_EQ(DressItem::CurrentHat.get() == &item("Crown"), d.worn);
    }
}

TEST_F(DressTest, ATouchDuringTheJumpIsIgnored) {
    h.drag(0, screenOf("PartyHat"), screenAt(spot("HatSpot")), 0.4f);
    h.stepFor(0.15f);
    // The hat's screen position is asked for during the jump, so the second finger lands on it in
    // flight.
    h.touchDown(1, screenOf("PartyHat"));
    h.step();
    EXPECT_FALSE(item("PartyHat").isTouch());
    EXPECT_FALSE(item("PartyHat").HasTouched);
    h.touchUp(1, screenOf("PartyHat"));
    h.stepFor(kSettled);
    EXPECT_TRUE(isWorn("PartyHat", "HatSpot"));
}

TEST_F(DressTest, AnotherFingerLiftingDoesNotDropTheHeldHat) {
    h.touchDown(0, screenOf("TopHat"));
    h.step();
    h.touchMove(0, screenAt({-6, 0}));
    h.touchDown(1, screenAt({6, 0}));
    h.step();
    h.touchUp(1, screenAt({6, 0}));
    h.step();
    EXPECT_TRUE(item("TopHat").isTouch());
    EXPECT_TRUE(item("TopHat").canTouch);
    h.touchMove(0, screenAt(spot("HatSpot")));
    h.step();
    h.touchUp(0, screenAt(spot("HatSpot")));
    h.stepFor(kSettled);
    EXPECT_TRUE(isWorn("TopHat", "HatSpot"));
}

TEST_F(DressTest, BackInTheHairStepsTheWornHatStaysOnAndCannotBeTakenOff) {
    dropAt("PartyHat", spot("HatSpot"));
    stepLeft();
    const toy::Vec2 hat = spot("PartyHat");
    h.drag(0, screenAt(hat), screenAt(hat + toy::Vec2(6, -4)), 0.4f);
    h.stepFor(kSettled);
    EXPECT_TRUE(isWorn("PartyHat", "HatSpot"));
    stepRight();
    // The same drag that did nothing one step earlier now works, so the distance was enough and
    // the salon step alone had blocked it.
    dropAt("PartyHat", hat + toy::Vec2(6, -4));
    EXPECT_TRUE(isHome("PartyHat", "HatPlace0"));
}

}  // namespace
}  // namespace salon_scene_test
