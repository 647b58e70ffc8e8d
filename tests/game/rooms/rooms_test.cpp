/*
 * Checks the rules of the doll house one at a time: first visits, the change between hall and
 * room, the princess selector, the kitchen lights, and what a room keeps when it is left.
 * Everything is driven by taps and drags on the screen, then read back from the scene and from the
 * state of Room, LightsRoom and the touch handler. Many waits are split on purpose, so that a
 * second tap lands while a fade or a slide is still running. A room's controls can be reached only
 * after its door has been entered, and a door only from the hall.
 */
#include <gtest/gtest.h>

#include "camera/camera_motion.h"
#include "input/touch_handler_extended.h"
#include "minigames/rooms/ball.h"
#include "minigames/rooms/lights_room.h"
#include "rooms_scene.h"
#include "toy/physics/collider2d.h"

namespace rooms_test {
namespace {

class RoomsTest : public RoomsScene {
protected:
    bool touchesOn() { return TouchHandlerExtended::instance->get()->active; }
    // Only a tap on the button, which toggles: on a selector that is already open it closes it.
    // The 0.7 s cover the slide.
    void openSelector(const std::string& room) { tap("Main Camera/" + room + "UI/SelectorBtn", 0.7f); }
    // The index counts the icons still left, so once one is chosen the next moves down to its
    // number.
    toy::SceneObject& icon(const std::string& room, int i) {
        return object("Main Camera/" + room + "UI/Icons").transform().child(i)->object();
    }
};

TEST_F(RoomsTest, EachRoomGetsOneRandomPrincessOnItsFirstVisitOnly) {
    // The order matters: the loop's k is also the number expected in currentRoom, 1 for the
    // bedroom to 3 for the ship room.
    const std::pair<const char*, const char*> rooms[] = {
        {"Bedroom", "DoorBedroom"}, {"Kitchen", "DoorKitchen"}, {"ShipRoom", "DoorShip"}};
    h.step();
    for (int k = 1; k <= 3; ++k) {
        auto [room, door] = rooms[k - 1];
        SCOPED_TRACE(room);
        EXPECT_FALSE(shown(room));
        // Stops 0.3 s into the change, while the hall still shows the opened door; the 1.1 s
        // further down complete the 1.4 s that enter() waits.
        tap(std::string("Doors/") + door, 0.3f);
        EXPECT_TRUE(shown(std::string(door) + "/Open")) << "the door opens";
        EXPECT_FALSE(shown(std::string(door) + "/Closed"));
        h.stepFor(1.1f);
        EXPECT_TRUE(shown(room));
        EXPECT_FALSE(shown("Hall"));
        EXPECT_EQ(GameControllerMermaid::currentRoom.get(), k);
        EXPECT_EQ(princessesIn(room), 1);
        // Three princesses belong to a room and each one inside has given up her icon, so 3 - 1 =
        // 2 are left.
        EXPECT_EQ(iconsLeft(room), 2);
        for (int i = 0; i < 3; ++i) {
            toy::SceneObject& princess = object(std::string(room) + "/Princess" + std::to_string(i));
            // Which of the three came is random, so the two inactive ones are passed over and the
            // place is checked on the one that stands there.
            if (!princess.activeSelf()) continue;
            EXPECT_NEAR(princess.transform().position().x, cameraX(), 0.01f) << "where the camera stands";
            EXPECT_NEAR(princess.transform().position().y, Room::PRINCESS_Y, 0.05f) << "on the floor";
        }
        back(room);
        EXPECT_TRUE(shown("Hall"));
        EXPECT_TRUE(shown(std::string(door) + "/Closed")) << "the hall shows its doors closed";
        EXPECT_EQ(GameControllerMermaid::currentRoom.get(), 0);
        enter(door);
        EXPECT_EQ(princessesIn(room), 1) << "no second princess on a later visit";
        EXPECT_EQ(iconsLeft(room), 2);
        back(room);
    }
}

TEST_F(RoomsTest, DuringAChangeNoTouchIsDispatchedAndOtherDoorsWait) {
    toy::SceneObject* home = h.world().findObject("MinigameFrame/MinigameCanvas/" +
                                                  std::string(GameControllerMermaid::HOME_BUTTON_NAME));
    ASSERT_NE(home, nullptr) << "the minigame frame's home button";
    h.step();
    EXPECT_TRUE(home->activeSelf());
    tap("Doors/DoorBedroom", 0.3f);
    EXPECT_FALSE(touchesOn());
    EXPECT_FALSE(home->activeSelf()) << "the home button is for the hall";
    // Tapped 0.3 s into the first change. The wait brings it to about 0.7 s, when the rooms have
    // been swapped but the fade is not yet over, which is the moment the ball must stay deaf to a
    // touch aimed right at it.
    tap("Doors/DoorKitchen", 0.4f);
    ASSERT_TRUE(shown("Bedroom")) << "swapped behind the white";
    h.touchDown(0, screenOf("Bedroom/Ball"));
    h.step();
    EXPECT_FALSE(get<Ball>("Bedroom/Ball").isTouch()) << "the ball hears nothing under the fade";
    h.touchUp(0, screenOf("Bedroom/Ball"));
    // Long enough for the first change to end. Had the second door been remembered instead of
    // dropped, the kitchen or its number would show up in the checks below.
    h.stepFor(0.6f);
    EXPECT_TRUE(touchesOn());
    EXPECT_FALSE(shown("Kitchen")) << "the second door was ignored";
    EXPECT_EQ(GameControllerMermaid::currentRoom.get(), 1);

    back("Bedroom");
    EXPECT_TRUE(home->activeSelf());
    EXPECT_TRUE(touchesOn());
}

TEST_F(RoomsTest, TheSelectorSlidesOutBringsAPrincessInAndClosesBehindHer) {
    h.step();
    enter("DoorBedroom");
    Room& room = get<Room>("Bedroom");
    tap("Main Camera/BedroomUI/SelectorBtn", 0.25f);
    // The second tap comes 0.25 s into the slide; the two waits add up to the 0.7 s of one full
    // opening. Had it counted, the selector would be closed or closing here.
    tap("Main Camera/BedroomUI/SelectorBtn", 0.45f);
    ASSERT_TRUE(room.opened) << "the tap while sliding did not close it again";
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(icon("Bedroom", i).activeSelf());
        EXPECT_NEAR(icon("Bedroom", i).transform().position().y, at("BedroomUI/Slot" + std::to_string(i)).y,
                    1e-3f);
        EXPECT_TRUE(icon("Bedroom", i).getComponent<toy::Collider2D>()->enabled());
    }

    toy::SceneObject& chosen = icon("Bedroom", 0);
    // The name is taken before the tap, because afterwards the icon is no longer among the
    // children and index 0 means the other one.
    const std::string princess = "Bedroom/Princess" + chosen.name().substr(4);
    tap("Main Camera/BedroomUI/Icons/" + chosen.name(), 0.2f);
    EXPECT_TRUE(object(princess).activeSelf());
    // She comes in at a random distance from the camera, at most PRINCESS_SPREAD to either side,
    // unlike the first princess, who stands right at it.
    EXPECT_NEAR(at(princess).x, cameraX(), Room::PRINCESS_SPREAD + 0.01f);
    EXPECT_EQ(princessesIn("Bedroom"), 2);
    EXPECT_EQ(iconsLeft("Bedroom"), 1);
    EXPECT_NEAR(at("Bedroom/Sparkle").x, at(princess).x, 0.5f) << "she comes in sparkling";
    h.stepFor(0.35f);
    // About 0.55 s after the choice, index 0 is the icon that was second before. The selector is
    // still open, so its place can be compared with the slot.
    EXPECT_NEAR(icon("Bedroom", 0).transform().position().y, at("BedroomUI/Slot0").y, 0.02f)
        << "the last icon moved up into the first slot";
    // Completes 0.2 + 0.35 + 0.65 = 1.2 s since the choice, the same wait the next choice gets in
    // one piece.
    h.stepFor(0.65f);
    EXPECT_FALSE(room.opened) << "then the selector closed";
    EXPECT_FALSE(icon("Bedroom", 0).activeSelf());
    EXPECT_FALSE(icon("Bedroom", 0).getComponent<toy::Collider2D>()->enabled());

    openSelector("Bedroom");
    tap("Main Camera/BedroomUI/Icons/" + icon("Bedroom", 0).name(), 1.2f);
    EXPECT_EQ(princessesIn("Bedroom"), 3);
    EXPECT_EQ(iconsLeft("Bedroom"), 0);
    EXPECT_FALSE(shown("Main Camera/BedroomUI/SelectorBtn")) << "with nobody left to come, no button";
    EXPECT_TRUE(room.canTouch);
    EXPECT_FALSE(room.opened);
    back("Bedroom");
    enter("DoorBedroom");
    EXPECT_FALSE(shown("Main Camera/BedroomUI/SelectorBtn")) << "nor on the next visit";
}

TEST_F(RoomsTest, TheLeverDimsAndBrightensTheRoomIgnoringTapsWhileTheLightsChange) {
    h.step();
    enter("DoorKitchen");
    LightsRoom& kitchen = get<LightsRoom>("Kitchen");
    auto dark = [&] { return get<toy::SpriteRenderer>("Kitchen/Dark").color().a; };
    auto light = [&] { return get<toy::SpriteRenderer>("Kitchen/Lamp0/Glow").color().a; };
    // Kept only for the failure message below; the check itself is against a full 1.
    const float glow = light();
    tap("Main Camera/KitchenUI/LeverPlate", 0.3f);
    // Comes 0.3 s into the change and waits until 1.2 s in all. Had it been taken, the lights
    // would be on again or on their way there.
    tap("Main Camera/KitchenUI/LeverPlate", 0.9f);
    EXPECT_FALSE(kitchen.on) << "the second tap came while the lights changed";
    EXPECT_FLOAT_EQ(dark(), LightsRoom::DARK_ALPHA);
    EXPECT_FLOAT_EQ(light(), 0);
    EXPECT_NEAR(at("KitchenUI/Lever").y, at("KitchenUI/LeverDown").y, 1e-3f);
    EXPECT_NEAR(object("KitchenUI/Lever").transform().localEulerAngles().x, LightsRoom::LEVER_DOWN_ANGLE,
                0.1f);

    tap("Main Camera/KitchenUI/LeverPlate", 1.2f);
    EXPECT_TRUE(kitchen.on);
    EXPECT_FLOAT_EQ(dark(), 0);
    EXPECT_FLOAT_EQ(light(), 1) << "lights come back fully on, from " << glow;
    EXPECT_NEAR(at("KitchenUI/Lever").y, at("KitchenUI/LeverUp").y, 1e-3f);
}

TEST_F(RoomsTest, BedroomsKeepTheirCameraAndTheShipRoomGivesTheHallsBack) {
    h.step();
    enter("DoorBedroom");
    h.drag(0, {900, 450}, {400, 450}, 0.4f);
    h.stepFor(0.2f);
    // Remembered to show on the second visit that the bedroom brings back its own camera position,
    // although the hall put the camera at 0 in between.
    const float aside = cameraX();
    EXPECT_GT(aside, 6) << "dragged along the room";
    back("Bedroom");
    EXPECT_FLOAT_EQ(cameraX(), 0) << "the hall stands in the middle";
    EXPECT_FALSE(*CameraMotion::canDragCamera);
    h.drag(0, {900, 450}, {400, 450}, 0.4f);
    h.stepFor(0.2f);
    EXPECT_FLOAT_EQ(cameraX(), 0) << "and cannot be dragged";
    enter("DoorBedroom");
    EXPECT_FLOAT_EQ(cameraX(), aside) << "back where the child left it";
    back("Bedroom");

    enter("DoorShip");
    EXPECT_FLOAT_EQ(cameraX(), 0);
    h.drag(0, {400, 450}, {900, 450}, 0.4f);
    h.stepFor(0.2f);
    EXPECT_LT(cameraX(), -6);
    back("ShipRoom");
    // The last drag left the camera beyond -6, so a 0 here shows that the ship room does not
    // restore its own position as the bedroom does.
    enter("DoorShip");
    EXPECT_FLOAT_EQ(cameraX(), 0) << "the ship room opens where the camera stood in the hall";
}

TEST_F(RoomsTest, ARoomLeftWhileItsSelectorSlidesStillHasAWorkingSelector) {
    h.step();
    enter("DoorBedroom");
    Room& room = get<Room>("Bedroom");
    tap("Main Camera/BedroomUI/BackBtn", 0.35f);
    // Tapped 0.35 s into the way back, while the bedroom is still there to take it, so the room
    // goes inactive with its selector in mid-slide. The wait also outlasts the change to the hall.
    tap("Main Camera/BedroomUI/SelectorBtn", 1.2f);
    ASSERT_TRUE(shown("Hall"));
    enter("DoorBedroom");
    // A slide cut short must not leave canTouch false, or the selector would ignore taps from then
    // on.
    EXPECT_TRUE(room.canTouch);
    EXPECT_TRUE(room.opened) << "the bedroom keeps its selector as it was";
    openSelector("Bedroom");
    EXPECT_FALSE(room.opened);
}

TEST_F(RoomsTest, LeftWithItsSelectorOpenOnlyTheShipRoomClosesIt) {
    const struct {
        const char* door;
        const char* room;
        // The expected state on the second visit, for the opened flag as well as for each icon and
        // its collider.
        bool keptOpen;
    } rooms[] = {
        {"DoorBedroom", "Bedroom", true}, {"DoorKitchen", "Kitchen", true}, {"DoorShip", "ShipRoom", false}};
    h.step();
    for (const auto& r : rooms) {
        enter(r.door);
        Room& room = get<Room>(r.room);
        openSelector(r.room);
        ASSERT_TRUE(room.opened) << r.room;
        back(r.room);
        ASSERT_TRUE(shown("Hall")) << r.room;
        enter(r.door);
        EXPECT_TRUE(room.canTouch) << r.room;
        EXPECT_EQ(room.opened, r.keptOpen) << r.room;
        for (int i = 0; i < iconsLeft(r.room); ++i) {
            EXPECT_EQ(icon(r.room, i).activeSelf(), r.keptOpen) << r.room << " icon " << i;
            EXPECT_EQ(icon(r.room, i).getComponent<toy::Collider2D>()->enabled(), r.keptOpen)
                << r.room << " icon " << i;
        }
        // The next door can be tapped only from the hall, so each round has to end there.
        back(r.room);
    }
}

}  // namespace
}  // namespace rooms_test
