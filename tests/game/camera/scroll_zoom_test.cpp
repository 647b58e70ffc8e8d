/*
 * Plays touches on a strip of seven items and checks which one ends up centred and enlarged. The
 * fixture loads the scene, keeps pointers to the strip and its ScrollZoom, and runs one frame
 * before a test begins. Tests then drag, flick or call the centring methods, let the animations
 * run out, and read the result through offCentre() and zoomed(). Waiting matters: zoomed() accepts
 * finished scales only.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "camera/scroll_zoom.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/camera/content";

// The "ZoomStrip" scene: items 100 pixels apart, Item1 in the middle of the window at first.
class ScrollZoomTest : public ::testing::Test {
protected:
    ScrollZoomTest() {
        // A constructor cannot use the fatal ASSERT macros, so a failed load is recorded here
        // without stopping the setup.
        EXPECT_TRUE(h.loadScene("ZoomStrip"));
        strip = h.world().findObject("Strip");
        zoom = strip->getComponent<ScrollZoom>();
        h.step();
    }

    toy::Transform& item(int k) { return zoom->content->child(k)->transform(); }
    float offCentre(int k) { return item(k).position().x - strip->transform().position().x; }
    // Touches are given in screen coordinates, so the window's world position has to pass through
    // its canvas first.
    toy::Vec2 middle() const {
        return toy::Canvas::of(strip->transform())->worldToScreen(strip->transform().position());
    }
    // The one item shown enlarged; -1 when none or more than one is.
    int zoomed() {
        int found = -1;
        for (int k = 0; k < 7; ++k) {
            const float s = item(k).localScale().x;
            if (std::abs(s - 1.5f) < 1e-3f) {
                if (found != -1) return -1;
                found = k;
            } else if (std::abs(s - 1) > 1e-3f) {
                // An item caught between the two scales also gives -1, so an unfinished zoom
                // animation fails the check instead of passing as no zoom.
                return -1;
            }
        }
        return found;
    }

    toy::testing::Harness h{{.contentRoot = kContent}};
    toy::SceneObject* strip;
    ScrollZoom* zoom;
};

TEST_F(ScrollZoomTest, StartsCentredAndZoomedOnTheMiddleItem) {
    EXPECT_EQ(zoom->getCloseItem(), &item(1));
    EXPECT_EQ(zoom->panelSizes.size(), 7u);
    h.stepFor(0.2f);
    EXPECT_EQ(zoomed(), 1);
    EXPECT_NEAR(offCentre(1), 0, 1e-3f);
}

TEST_F(ScrollZoomTest, ADragZoomsTheNearestItemAndTheReleaseCentresIt) {
    const float y = zoom->content->position().y;
    h.touchDown(0, middle());
    h.step();
    // Five moves of 26 pixels, one a frame, make a slow drag of 130. Item2 starts 100 right of the
    // middle and ends at -30, nearer than Item3 at 70.
    for (int i = 1; i <= 5; ++i) {
        h.touchMove(0, middle() - toy::Vec2(26.0f * i, 0));
        h.step();
    }
    h.stepFor(0.2f);
    // Dragged 130 pixels left: Item2 stands 30 left of the middle and is the one enlarged.
    EXPECT_NEAR(offCentre(2), -30, 1e-3f);
    EXPECT_EQ(zoomed(), 2);
    h.touchUp(0, middle() - toy::Vec2(130, 0));
    h.stepFor(0.3f);
    EXPECT_NEAR(offCentre(2), 0, 1e-3f);
    EXPECT_EQ(zoomed(), 2);
    // Compared exactly: neither the drag nor the centring may touch the other axis.
    EXPECT_EQ(zoom->content->position().y, y);
}

TEST_F(ScrollZoomTest, AFlickStillEndsSnappedOnAnItem) {
    // Too quick to predict where the strip comes to rest, so the test asks for the closest item
    // instead of naming one.
    h.drag(0, middle(), middle() - toy::Vec2(140, 0), 0.1f);
    h.stepFor(1);
    const toy::Transform* nearest = zoom->getCloseItem();
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->position().x, strip->transform().position().x, 1e-3f);
    const float at = zoom->content->position().x;
    h.stepFor(0.5f);
    // Exact equality half a second later shows that the strip is at rest and not still creeping.
    EXPECT_EQ(zoom->content->position().x, at);
}

TEST_F(ScrollZoomTest, CentringMovesOnlyTheAxesOfItsScrollType) {
    struct Case {
        ScrollZoom::ScrollType type;
        bool movesX, movesY;
    };
    const Case cases[] = {
        {ScrollZoom::ScrollType::X, true, false},
        {ScrollZoom::ScrollType::Y, false, true},
        {ScrollZoom::ScrollType::ANY, true, true},
    };
    // Item4 sits 20 above the others, 300 right of the middle.
    toy::RectLayout::setAnchoredPosition(item(4), {450, 20});
    // Without animation time the content moves inside the call, so positions can be compared
    // without a step.
    zoom->animTime = 0;
    for (const Case& c : cases) {
        // Returns to Item1 under the scroll type of the previous case, which undoes just the axis
        // that case moved. Setting the new type before this call would leave the old shift in
        // place.
        zoom->forceToCenterOnItem(&item(1).object());
        const toy::Vec3 before = zoom->content->position();
        const toy::Vec3 offset = item(4).position() - strip->transform().position();
        zoom->scrollType = c.type;
        zoom->forceToCenterOnItem(&item(4).object());
        const toy::Vec3 moved = zoom->content->position() - before;
        EXPECT_NEAR(moved.x, c.movesX ? -offset.x : 0, 1e-3f) << int(c.type);
        EXPECT_NEAR(moved.y, c.movesY ? -offset.y : 0, 1e-3f) << int(c.type);
        EXPECT_EQ(moved.z, 0) << int(c.type);
        h.stepFor(0.2f);
        // Under Y, Item4 stays 300 to the side and is enlarged all the same.
        EXPECT_EQ(zoomed(), 4) << int(c.type);
    }
}

TEST_F(ScrollZoomTest, AScaledWindowPivotedAtItsEdgeStillCentresOnItsVisibleMiddle) {
    toy::Transform& window = strip->transform();
    // With the pivot on the left edge, the window's position is no longer its middle, so the
    // expected point is taken from two opposite corners, which include the scale.
    toy::RectLayout::setPivot(window, {0, 0.5f});
    window.setLocalScale({2, 2, 1});
    h.step();
    zoom->animTime = 0;
    zoom->defaultPosition();
    const auto corners = toy::RectLayout::worldCorners(window);
    const float visibleMiddle = (corners[0].x + corners[2].x) / 2;
    ASSERT_TRUE(zoom->getCloseItem());
    EXPECT_NEAR(zoom->getCloseItem()->position().x, visibleMiddle, 1e-3f);
}

TEST_F(ScrollZoomTest, WithoutItemsThereIsNothingToCentreOrZoom) {
    // A copy of the list, because unparenting a child changes the content's children during the
    // loop.
    const std::vector<toy::Transform*> items = zoom->content->children();
    for (toy::Transform* child : items) child->setParent(nullptr);
    const toy::Vec3 at = zoom->content->position();
    EXPECT_EQ(zoom->getCloseItem(), nullptr);
    zoom->defaultPosition();
    zoom->touchEnded(0, {0, 0});
    zoom->touchMoved(0, {0, 0});
    zoom->forceToCenterOnItem(nullptr);
    h.stepFor(0.3f);
    EXPECT_EQ(zoom->content->position(), at);
    // The calls above yield a single warning between them, not one each.
    EXPECT_EQ(h.log().count("no item to centre on", toy::LogLevel::Warning), 1);
}

}  // namespace
