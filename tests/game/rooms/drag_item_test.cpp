/*
 * Carries items about a small playroom with simulated fingers and checks where they end up, what
 * is heard and how the camera behaves. A touch on the item's collider starts a carry, moves of
 * that finger steer it and its lift ends it. Meanwhile the item changes layer and drawing order,
 * and flags shared through CameraMotion hold the room still or make it glide. Tests that loop over
 * cases switch each item off at the end, so it cannot get in the way of the next.
 */
#include <gtest/gtest.h>

#include "camera/camera_motion.h"
#include "minigames/rooms/drag_item.h"
#include "playroom_fixture.h"
#include "toy/scene/world.h"

namespace rooms_test {
namespace {

using DragType = DragItem::DragType;

class DragItemTest : public PlayroomTest {};

TEST_F(DragItemTest, AnItemIsPickedUpCarriedAndPutDownWhereTheFingerLeavesIt) {
    struct Case {
        // Pivot brings the item's origin under the finger, so it ends at (2, 1). Delta keeps the
        // grab offset, so it ends at (2 - 0.3, 1 - 0.2) = (1.7, 0.8).
        DragType type;
        bool withBody;
        toy::Vec2 released;
    };
    // Grabbed at (0.3, 0.2) on an item at the origin, carried to (2, 1) and let go there.
    const Case cases[] = {
        {DragType::Pivot, true, {2, 1}},
        {DragType::Delta, true, {1.7f, 0.8f}},
        {DragType::Pivot, false, {2, 1}},
        {DragType::Delta, false, {1.7f, 0.8f}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.type == DragType::Pivot ? "Pivot" : "Delta")
                                          << (c.withBody ? " with a body" : " without a body"));
        DragItem& drag = item<DragItem>("Toy" + std::to_string(n++), {0, 0}, c.withBody);
        drag.dragType = c.type;
        toy::SceneObject& toy = drag.object();
        h.step();
        // Sounds add up over the cases, so each case compares with the counts at its own start.
        const int drags = sounds("drag"), undrags = sounds("undrag");

        h.touchDown(0, screen({0.3f, 0.2f}));
        h.step();
        ASSERT_TRUE(drag.isTouch());
        EXPECT_EQ(sounds("drag"), drags + 1);
        EXPECT_FALSE(*CameraMotion::canDragCamera) << "the room does not pan under a carried item";
        EXPECT_EQ(toy.layer(), DragItem::DRAG_LAYER);
        EXPECT_EQ(drag.spriteRenderer->sortingOrder(), DragItem::DRAG_ORDER);

        h.touchMove(0, screen({2, 1}));
        // Time for the item to catch up with the finger before it is let go.
        h.stepFor(0.2f);
        h.touchUp(0, screen({2, 1}));
        h.stepFor(0.1f);
        EXPECT_FALSE(drag.isTouch());
        EXPECT_EQ(sounds("undrag"), undrags + 1);
        EXPECT_TRUE(*CameraMotion::canDragCamera);
        EXPECT_EQ(toy.layer(), 0);
        EXPECT_EQ(drag.spriteRenderer->sortingOrder(), DragItem::RELEASE_ORDER) << "an order of 0 becomes 40";
        EXPECT_NEAR(at(toy).x, c.released.x, 0.02f);
        EXPECT_NEAR(at(toy).y, c.released.y, 0.02f);
        toy.setActive(false);
    }
}

TEST_F(DragItemTest, OnlyATouchOnTheItemsOwnColliderPicksItUp) {
    DragItem& drag = item<DragItem>("Toy", {0, 0});
    toy::SceneObject* cover = h.world().createObject("Cover");
    // The cover spans x from 0.2 to 0.6 and lies nearer the camera, so the touch at 0.4 meets it
    // first, while those at -0.3 and -0.2 miss it.
    cover->transform().setPosition({0.4f, 0, -1});
    cover->addComponent<toy::BoxCollider2D>()->setSize({0.4f, 1});
    h.step();

    h.touchDown(0, screen({0.4f, 0}));
    h.step();
    EXPECT_FALSE(drag.isTouch()) << "the cover stands in front of it there";
    h.touchUp(0, screen({0.4f, 0}));
    h.step();

    h.touchDown(1, screen({-0.3f, 0}));
    h.step();
    // The carry remembers the finger's id, here 1, and only that finger's lift may end it.
    EXPECT_EQ(drag.dragFingerId, 1);
    h.touchDown(2, screen({-0.2f, 0}));
    h.step();
    EXPECT_EQ(drag.dragFingerId, 1) << "a second finger does not take it over";
    h.touchUp(2, screen({-0.2f, 0}));
    h.step();
    EXPECT_TRUE(drag.isTouch()) << "nor does its lift let it go";
    // Three touches have landed by now, but just one of them began a carry.
    EXPECT_EQ(sounds("drag"), 1);
}

TEST_F(DragItemTest, ItSquashesWhenPickedUpUnlessItIsAPlayer) {
    for (const char* tag : {"Untagged", "Player"}) {
        SCOPED_TRACE(tag);
        DragItem& drag = item<DragItem>(std::string("Toy") + tag, {0, 0});
        drag.object().setTag(tag);
        h.step();
        h.touchDown(0, screen({0, 0}));
        h.stepFor(0.2f);
        // Read in mid-squash, when an ordinary item is down to about 0.95 of its width; a Player
        // must still be at exactly 1.
        const float squashed = drag.transform().localScale().x;
        h.stepFor(0.3f);
        EXPECT_FLOAT_EQ(drag.transform().localScale().x, 1) << "back to its size";
        if (std::string(tag) == "Player")
            EXPECT_FLOAT_EQ(squashed, 1);
        else
            EXPECT_NEAR(squashed, 0.95f, 0.01f);
        h.touchUp(0, screen({0, 0}));
        h.step();
        drag.object().setActive(false);
    }
}

TEST_F(DragItemTest, PressedAgainstAnEdgeTheRoomGlidesThatWayUntilTheItemLeavesTheEdge) {
    struct Case {
        const char* edge;
        float screenX;
        float sign;
    };
    const Case cases[] = {{"right", 1270, 1}, {"left", 10, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // The case before has left the camera off to one side, and the distance below is measured
        // from 0.
        toy::Camera::main()->transform().setPosition({0, 0, -10});
        DragItem& drag = item<DragItem>(std::string("Toy") + c.edge, {0, 0});
        h.step();
        h.touchDown(0, screen({0, 0}));
        h.step();
        // Given in pixels, not through screen(), because the finger must stay at the edge of the
        // view while the camera moves.
        h.touchMove(0, {c.screenX, 360});
        h.stepFor(1);
        // The sign lets one check serve both ways: a camera at -4 on the left gives -4 * -1 = 4.
        // At 5 units a second, a limit of 3 leaves room for a slow start.
        EXPECT_GT(cameraX() * c.sign, 3) << "5 units a second toward the edge";
        EXPECT_TRUE(*CameraMotion::isMovingCamera);
        EXPECT_EQ(*CameraMotion::moveLeft, c.sign < 0);
        EXPECT_EQ(*CameraMotion::moveRight, c.sign > 0);

        const float letGo = cameraX();
        h.touchUp(0, {c.screenX, 360});
        h.step();
        EXPECT_FALSE(*CameraMotion::isMovingCamera) << "the glide ends with the carry";
        h.stepFor(0.5f);
        // A slight settling is allowed in the first half second; after that the camera must not
        // move at all.
        EXPECT_NEAR(cameraX(), letGo, 0.1f) << "no glide on after the release";
        const float stopped = cameraX();
        h.stepFor(0.5f);
        EXPECT_FLOAT_EQ(cameraX(), stopped);
        drag.object().setActive(false);
    }
}

TEST_F(DragItemTest, ALandingSoundsButBumpsWhileCarriedDoNot) {
    DragItem& drag = item<DragItem>("Toy", {0, 0});
    drag.gravity = 1;
    h.step();
    h.touchDown(0, screen({0, 0}));
    h.step();
    // The item comes to rest on the floor at y = -3.5, so a finger at -4.2 keeps pressing it down.
    h.touchMove(0, screen({0, -4.2f}));
    h.stepFor(0.5f);
    EXPECT_LT(at(drag.object()).y, -3.2f) << "pushed against the floor";
    h.touchMove(0, screen({0, 2}));
    h.stepFor(0.3f);
    // A landing may play either of two sounds, so their counts are added.
    EXPECT_EQ(sounds("drop0") + sounds("drop1"), 0) << "touching the floor while carried is no landing";

    h.touchUp(0, screen({0, 2}));
    h.stepFor(1.5f);
    EXPECT_NEAR(at(drag.object()).y, -3.5f, 0.05f) << "fallen onto the floor";
    // Exactly one: lying on the floor afterwards must not count as landing again.
    EXPECT_EQ(sounds("drop0") + sounds("drop1"), 1);
}

TEST_F(DragItemTest, LetGoInMidSwingItStaysWhereItWasLetGoAndTheCallbackHearsTheFingersSpeed) {
    DragItem& drag = item<DragItem>("Toy", {-3, 0});
    toy::Vec2 heard{0, 0};
    drag.setOnEndDragCallback([&](toy::Vec2 velocity) { heard = velocity; });
    h.step();
    // Three units in a quarter of a second make 12 units a second; the check below asks only for
    // more than 5.
    h.drag(0, screen({-3, 0}), screen({0, 0}), 0.25f);
    // Taken straight after the lift, so any drift caused by the swing would show in the later
    // comparison.
    const toy::Vec2 released = at(drag.object());
    EXPECT_GT(heard.x, 5) << "about 12 units a second";
    h.stepFor(0.25f);
    EXPECT_NEAR(at(drag.object()).x, released.x, 0.02f) << "weightless, it rests where it was let go";
    EXPECT_NEAR(at(drag.object()).y, released.y, 0.02f);

    DragItem& still = item<DragItem>("Still", {3, 3});
    h.step();
    h.touchDown(0, screen({3, 3}));
    h.step();
    // The item is grabbed at its centre, so there is no offset and it must end at (4, 4) itself.
    h.touchMove(0, screen({4, 4}));
    h.stepFor(0.3f);
    h.touchUp(0, screen({4, 4}));
    h.stepFor(0.5f);
    EXPECT_NEAR(at(still.object()).x, 4, 0.02f) << "held still before the lift, it stays";
    EXPECT_NEAR(at(still.object()).y, 4, 0.02f);
}

}  // namespace
}  // namespace rooms_test
