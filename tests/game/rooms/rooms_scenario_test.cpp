/*
 * Plays three long sessions in the doll house, one per room, each a chain of gestures in which
 * later steps start from what earlier ones left behind. World points are turned into screen points
 * through the camera when a touch is sent, so a position read before a carry or a camera drag is a
 * baseline, not where the thing is now. The waits place each check inside or after an animation.
 * ASSERT guards the steps on which the rest of a session depends, EXPECT the others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/rooms/ball.h"
#include "minigames/rooms/beauty_item.h"
#include "minigames/rooms/crab.h"
#include "minigames/rooms/decoration_item.h"
#include "minigames/rooms/mermaid.h"
#include "minigames/rooms/turtle.h"
#include "rooms_scene.h"
#include "toy/anim/skeleton_animation.h"

namespace rooms_test {
namespace {

// A child plays the doll house through the camera: into the bedroom, a princess more from
// the selector, carried across the room, the ball let go in mid-air.
class RoomsScenarioTest : public RoomsScene {
protected:
    // The fixed seed keeps a run repeatable, yet the tests look up which princess came in instead
    // of relying on an index.
    RoomsScenarioTest() : RoomsScene(7) {}

    // The world point of a princess's tummy, where a child grabs her.
    toy::Vec3 tummy(const std::string& princess) { return at(princess) + toy::Vec3(0, 2.3f, 0); }
};

TEST_F(RoomsScenarioTest, IntoTheBedroomWithASecondPrincessADropAndACarry) {
    h.step();
    enter("DoorBedroom");
    ASSERT_TRUE(shown("Bedroom"));
    tap("Main Camera/BedroomUI/SelectorBtn", 0.7f);
    toy::SceneObject& icon = object("BedroomUI/Icons").transform().child(1)->object();
    // Dropping the four leading characters of the icon's name leaves the princess's number, so a
    // name ending in 2 after them gives "Bedroom/Princess2". The path is built before the tap,
    // because a chosen icon leaves the list.
    const std::string princess = "Bedroom/Princess" + icon.name().substr(4);
    tap("Main Camera/BedroomUI/Icons/" + icon.name(), 1.5f);
    ASSERT_TRUE(shown(princess)) << "she came in";
    EXPECT_EQ(princessesIn("Bedroom"), 2);

    // The ball, flicked up and away from the princesses, flies on and comes down somewhere else.
    Ball& ball = get<Ball>("Bedroom/Ball");
    const toy::Vec3 ballFrom = at("Bedroom/Ball");
    ASSERT_LT(std::abs(ballFrom.x - cameraX()), 8) << "in sight";
    h.touchDown(1, screenOf(ballFrom));
    h.step();
    ASSERT_TRUE(ball.isTouch());
    // Twelve steps of a twelfth each, about 0.17 units on either axis, end exactly at (2, 2) from
    // the start. The release follows without the pause that carry() makes, so the ball is let go
    // while still moving.
    for (int i = 1; i <= 12; ++i) {
        h.touchMove(1, screenOf(ballFrom + toy::Vec3(2, 2, 0) * (i / 12.0f)));
        h.step();
    }
    h.touchUp(1, screenOf(ballFrom + toy::Vec3(2, 2, 0)));
    h.step();
    const toy::Vec3 letGo = at("Bedroom/Ball");
    EXPECT_FALSE(ball.isTouch());
    h.stepFor(0.3f);
    EXPECT_NEAR(at("Bedroom/Ball").x, letGo.x, 0.3f) << "let go, it drops where it was";
    EXPECT_LT(at("Bedroom/Ball").y, letGo.y) << "falling";
    h.stepFor(5);
    EXPECT_LT(at("Bedroom/Ball").y, -4.3f) << "down on the floor again";
    EXPECT_NEAR(at("Bedroom/Ball").x, letGo.x, 1.5f);

    // Carried 4 units to the right and set down on her feet there.
    const toy::Vec3 from = at(princess);
    // A separate press and release comes first because carry() does both itself, which leaves no
    // moment to see isTouch() true.
    h.touchDown(0, screenOf(tummy(princess)));
    h.step();
    EXPECT_TRUE(get<Mermaid>(princess).isTouch());
    h.touchUp(0, screenOf(tummy(princess)));
    h.step();
    // Both points are computed before the carry begins, so her own movement does not shift the
    // target. They share the tummy offset, which makes the finger's path her displacement: 4
    // across, and 0.5 up that she must lose again to stand at PRINCESS_Y.
    carry(0, tummy(princess), tummy(princess) + toy::Vec3(4, 0.5f, 0), 0.8f);
    h.stepFor(1.5f);
    EXPECT_NEAR(at(princess).x, from.x + 4, 0.3f);
    EXPECT_NEAR(at(princess).y, Room::PRINCESS_Y, 0.1f) << "back on the floor";
    EXPECT_FALSE(get<Mermaid>(princess).isTouch());

    // The brush held on her face sparkles and hums; off her face it stops, let go it is home.
    BeautyItem& brush = get<BeautyItem>("Bedroom/Brush");
    const toy::Vec3 brushHome = at("Bedroom/Brush");
    // Read only now, since the carry has just moved her, and her face with her.
    const toy::Vec3 face = at(princess + "/Face");
    h.touchDown(2, screenOf(brushHome));
    h.step();
    ASSERT_TRUE(brush.isTouch());
    for (int i = 1; i <= 20; ++i) {
        h.touchMove(2, screenOf(brushHome + (face - brushHome) * (i / 20.0f)));
        h.step();
    }
    h.stepFor(0.2f);
    EXPECT_TRUE(brush.particleSystemItem->isPlaying()) << "sparkling on her face";
    EXPECT_TRUE(brush.audioSource->isPlaying());
    h.touchMove(2, screenOf(face + toy::Vec3(0, 2.5f, 0)));
    h.stepFor(0.2f);
    EXPECT_FALSE(brush.particleSystemItem->isPlaying()) << "off her face";
    h.touchUp(2, screenOf(face + toy::Vec3(0, 2.5f, 0)));
    h.step();
    EXPECT_NEAR(at("Bedroom/Brush").x, brushHome.x, 1e-3f);
    EXPECT_NEAR(at("Bedroom/Brush").y, brushHome.y, 1e-3f);
}

TEST_F(RoomsScenarioTest, InTheKitchenACupcakeIsEatenAndASaltShakerPours) {
    h.step();
    enter("DoorKitchen");
    std::string princess;
    for (int i = 0; i < 3; ++i)
        if (object("Kitchen/Princess" + std::to_string(i)).activeSelf())
            princess = "Kitchen/Princess" + std::to_string(i);
    // The last active princess found is kept. An empty path here means that none came in, and the
    // mouth's path below could not be built from it.
    ASSERT_FALSE(princess.empty());

    const toy::Vec3 shelf = at("Kitchen/Cupcake");
    carry(0, shelf, at(princess + "/Mouth"), 0.6f);
    h.stepFor(0.3f);
    EXPECT_LT(object("Kitchen/Cupcake").transform().localScale().x, 0.6f) << "going into her mouth";
    h.stepFor(1.5f);
    EXPECT_NEAR(at("Kitchen/Cupcake").x, shelf.x, 0.05f) << "and back on the shelf";
    EXPECT_NEAR(at("Kitchen/Cupcake").y, shelf.y, 0.1f);
    EXPECT_FLOAT_EQ(object("Kitchen/Cupcake").transform().localScale().x, 1);

    DecorationItem& salt = get<DecorationItem>("Kitchen/Salt");
    h.touchDown(1, screenOf("Kitchen/Salt"));
    h.stepFor(0.5f);
    EXPECT_TRUE(salt.particleSystemItem->isPlaying()) << "pouring";
    EXPECT_GT(salt.particleSystemItem->particleCount(), 3);
    EXPECT_NEAR(salt.transform().eulerAngles().z, DecorationItem::TIPPED_ANGLE, 0.1f);
    h.touchUp(1, screenOf("Kitchen/Salt"));
    h.step();
    EXPECT_NEAR(salt.transform().eulerAngles().z, 0, 0.1f);
}

TEST_F(RoomsScenarioTest, InTheShipRoomTheCrabDancesAndTheTurtleIsCarriedAndSinks) {
    h.step();
    enter("DoorShip");
    auto playing = [&](const std::string& path) {
        auto entry = get<toy::SkeletonAnimation>(path).state().getCurrent(0);
        return entry ? entry->animationName() : "";
    };
    tap("ShipRoom/Crab", 0.3f);
    EXPECT_EQ(playing("ShipRoom/Crab"), Crab::Animations::HAPPY);
    const float crabX = at("ShipRoom/Crab").x;
    h.stepFor(0.5f);
    EXPECT_FLOAT_EQ(at("ShipRoom/Crab").x, crabX) << "it stands still to dance";
    // With the 0.3 s after the tap and the 0.5 s above, this reaches about 2 s, past the end of
    // the dance; the check before it falls at about 0.8 s, well inside.
    h.stepFor(1.2f);
    EXPECT_NE(at("ShipRoom/Crab").x, crabX) << "and walks on";

    // No seaweed stands where the turtle rests (a stalk there reads as drawn over her).
    const float turtleX = at("ShipRoom/Turtle").x;
    for (const char* weed : {"ShipRoom/Weed1", "ShipRoom/Weed2", "ShipRoom/Weed3"})
        EXPECT_GT(std::abs(at(weed).x - turtleX), 2.5f) << weed;

    // Along the room to the turtle, which the child lifts off the sand and lets go.
    h.drag(0, {1000, 300}, {300, 300}, 0.8f);
    // Dragging to the left moves the camera to the right. The way to the turtle takes 700 + 700 +
    // 300 = 1700 pixels, more than the 1280 of the screen, so the finger has to lift and start
    // again.
    h.drag(0, {1000, 300}, {300, 300}, 0.8f);
    h.drag(0, {1000, 300}, {700, 300}, 0.8f);
    h.stepFor(0.2f);
    const toy::Vec3 shell = at("ShipRoom/Turtle") + toy::Vec3(0, 0.65f, 0);
    ASSERT_LT(std::abs(shell.x - cameraX()), 8) << "in sight";
    carry(0, shell, shell + toy::Vec3(-1, 4, 0), 0.5f);
    EXPECT_EQ(playing("ShipRoom/Turtle"), Turtle::Animations::OUT);
    const float letGo = at("ShipRoom/Turtle").y;
    // The grab point lies 0.65 above her position, so a full lift of 4 ends 3.35 above it, and the
    // bound of 3 leaves 0.35 to spare.
    EXPECT_GT(letGo, shell.y + 3) << "lifted";
    h.stepFor(1);
    EXPECT_LT(at("ShipRoom/Turtle").y, letGo - 0.1f) << "sinking";
    EXPECT_GT(at("ShipRoom/Turtle").y, letGo - 2) << "slowly";
    EXPECT_EQ(playing("ShipRoom/Turtle"), Turtle::Animations::IDLE);
}

}  // namespace
}  // namespace rooms_test
