/*
 * Tests dragging one box with simulated touches, with and without a rigid body. draggable() builds
 * the box and records release callbacks in releases. The tests then send touch events and step
 * frames, since an event takes effect in the next step. They cover where the object goes, which
 * finger owns it, what the drag changes on the body and gives back, and the velocity reported at
 * release.
 */
#include <gtest/gtest.h>

#include "input/drag_game_object.h"
#include "input/touch_handler_extended.h"
#include "input_fixture.h"
#include "toy/physics/rigidbody2d.h"

namespace input_test {
namespace {

using DragType = DragGameObject::DragType;

void expectAt(const toy::SceneObject& o, toy::Vec3 want, const std::string& what) {
    const toy::Vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(p.y, want.y, 1e-3f) << what;
    // Much tighter than x and y, since a drag must leave the depth as it was.
    EXPECT_NEAR(p.z, want.z, 1e-6f) << what;
}

// A draggable 2 x 2 box at (0, 0, 1), optionally with a weightless rigid body.
class DragGameObjectTest : public InputTest {
protected:
    DragGameObject& draggable(DragType type, bool withBody) {
        // The dispatcher is set up before the component is added, and the step at the end lets the
        // component start before a test sends its first touch.
        TouchHandlerExtended::Init();
        toy::SceneObject* o = box("Toy", {0, 0});
        o->transform().setPosition({0, 0, 1});
        if (withBody) o->addComponent<toy::Rigidbody2D>()->setGravityScale(0);
        auto* drag = o->addComponent<DragGameObject>();
        drag->dragType = type;
        drag->setOnEndDragCallback([this](toy::Vec2 v) { releases.push_back(v); });
        h.step();
        return *drag;
    }

    std::vector<toy::Vec2> releases;
};

TEST_F(DragGameObjectTest, PivotPutsTheObjectUnderTheFingerAndDeltaKeepsTheGrab) {
    struct Case {
        DragType type;
        // Where the object is after each step.
        toy::Vec3 pressed, held, moved, released;
    };
    // Grabbed at (0.5, 0.5), moved to (2, 1), lifted at (3, -1).
    const Case cases[] = {
        {DragType::Pivot, {0, 0, 1}, {0.5f, 0.5f, 1}, {2, 1, 1}, {3, -1, 1}},
        {DragType::Delta, {0, 0, 1}, {0, 0, 1}, {1.5f, 0.5f, 1}, {2.5f, -1.5f, 1}},
    };
    // Pivot puts the centre on the finger. Delta keeps the offset of the grab, (0, 0) - (0.5, 0.5)
    // = (-0.5, -0.5), so a finger at (2, 1) gives (1.5, 0.5) and one at (3, -1) gives (2.5, -1.5).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == DragType::Pivot ? "Pivot" : "Delta");
        DragGameObject& drag = draggable(c.type, false);
        toy::SceneObject& toy = drag.object();
        h.touchDown(0, screen({0.5f, 0.5f}));
        h.step();
        expectAt(toy, c.pressed, "the press only grabs");
        EXPECT_TRUE(drag.isTouch());
        // The finger has not moved, yet Pivot jumps to it in this frame, while Delta stays where
        // it is.
        h.step();
        expectAt(toy, c.held, "the first pressed notification places it");
        h.touchMove(0, screen({2, 1}));
        h.step();
        expectAt(toy, c.moved, "moved");
        // Moved and lifted within one frame; the last position must still be applied.
        h.touchMove(0, screen({3, -1}));
        h.touchUp(0, screen({3, -1}));
        h.step();
        expectAt(toy, c.released, "released");
        EXPECT_FALSE(drag.isTouch());
        EXPECT_TRUE(releases.empty()) << "no rigid body, no release callback";
        // The next case puts its box in the same place, so this one has to be gone first.
        world().destroy(&toy);
        h.step();
    }
}

TEST_F(DragGameObjectTest, ASecondFingerDoesNotTakeADraggedObject) {
    DragGameObject& drag = draggable(DragType::Pivot, false);
    h.touchDown(0, screen({0, 0}));
    h.step();
    // Half a unit from the centre of a box 2 units wide, so this finger does hit the object. If it
    // took over, the move to -3 would show.
    h.touchDown(1, screen({0.5f, 0}));
    h.step();
    h.touchMove(1, screen({-3, 0}));
    h.touchMove(0, screen({2, 0}));
    h.step();
    EXPECT_EQ(drag.dragFingerId, 0);
    expectAt(drag.object(), {2, 0, 1}, "follows the first finger only");
}

TEST_F(DragGameObjectTest, ARigidBodyIsStillWhileDraggedAndGetsItsTypeBack) {
    DragGameObject& drag = draggable(DragType::Pivot, true);
    toy::Rigidbody2D& body = *drag.rigidbody2D;
    // Starts turned and spinning, so the zeros below can come only from the grab.
    body.setRotation(30);
    body.setAngularVelocity(90);
    h.touchDown(0, screen({0, 0}));
    h.step();
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_NEAR(body.rotation(), 0, 1e-3f);
    EXPECT_NEAR(body.angularVelocity(), 0, 1e-3f);
    body.setBodyType(toy::RigidbodyType2D::Kinematic);  // as a subclass may while it drags
    h.touchMove(0, screen({2, 1}));
    // Several frames, because the object now moves through its body rather than being placed
    // directly.
    h.step(5);
    expectAt(drag.object(), {2, 1, 1}, "moved there through the body");
    h.touchUp(0, screen({2, 1}));
    h.step(3);
    // The type from before the grab comes back, not the Kinematic set during the drag.
    EXPECT_EQ(body.bodyType(), toy::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(body.freezeRotation());
    expectAt(drag.object(), {2, 1, 1}, "and it stays where it was let go");
    EXPECT_EQ(releases.size(), 1u);
}

TEST_F(DragGameObjectTest, TheReleaseReportsTheFingersVelocityInTheLastFrame) {
    struct Case {
        const char* what;
        bool stillLastFrame;
        toy::Vec2 want;
    };
    // 0.1 units a frame at 60 frames a second.
    const Case cases[] = {
        {"moving to the end", false, {6, 0}},
        {"held still in the last frame", true, {0, 0}},
    };
    // A move of 0.1 units in a frame of 1/60 second gives 0.1 * 60 = 6 units a second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by both cases, and each expects exactly one release.
        releases.clear();
        DragGameObject& drag = draggable(DragType::Delta, true);
        h.touchDown(0, screen({0, 0}));
        h.step();
        toy::Vec2 finger{0, 0};
        for (int i = 0; i < 5; ++i) {
            finger.x += 0.1f;
            h.touchMove(0, screen(finger));
            h.step();
        }
        // One more frame without a move, so the last frame before the release covers no distance.
        if (c.stillLastFrame) h.step();
        // Lifted where the finger already is. The release adds no movement of its own, and the
        // reported velocity has to come from the frame before it.
        h.touchUp(0, screen(finger));
        h.step();
        ASSERT_EQ(releases.size(), 1u);
        EXPECT_NEAR(releases[0].x, c.want.x, 0.05f);
        EXPECT_NEAR(releases[0].y, c.want.y, 0.05f);
        world().destroy(&drag.object());
        h.step();
    }
}

}  // namespace
}  // namespace input_test
