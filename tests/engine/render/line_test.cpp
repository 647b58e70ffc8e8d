/*
 * Covers gradients, line geometry and trails, partly by reading pixels and partly by counting
 * triangles or points. The gradient cases need no world; the rest share a fixture whose view is 4
 * by 2 units on 64x32 pixels, so 16 pixels make a unit and the origin falls at pixel (32, 16).
 */
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "toy/render/line_renderer.h"
#include "toy/render/null_backend.h"
#include "toy/render/trail_renderer.h"

namespace toy::test {
namespace {

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient g;
    // At 0.25 the colour is half way between its keys at 0 and 0.5, while alpha, with keys at 0
    // and 1, has fallen only to 0.75. Times outside the keys take the nearest key's value.
    g.setKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 0.5f}}, {{1, 0}, {0, 1}});
    struct Case {
        float t;
        Color want;
    };
    const Case cases[] = {
        {-1, Color(1, 0, 0, 1)},      {0, Color(1, 0, 0, 1)},       {0.25f, Color(0.5f, 0, 0.5f, 0.75f)},
        {0.5f, Color(0, 0, 1, 0.5f)}, {0.9f, Color(0, 0, 1, 0.1f)}, {2, Color(0, 0, 1, 0)},
    };
    for (const auto& c : cases) {
        const Color got = g.evaluate(c.t);
        EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.want.a, 1e-5f) << c.t;
    }
    EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
    // Keys out of order still blend between their neighbours in time.
    Gradient shuffled;
    shuffled.setKeys({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}}, {});
    EXPECT_NEAR(shuffled.evaluate(0.25f).r, 0.75f, 1e-5f);
}

class LineTest : public RenderFixture {
protected:
    LineTest() : RenderFixture({64, 32}) { camera("Main Camera", 1); }

    LineRenderer* line(std::vector<Vec3> points) {
        auto* l = h.world().createObject("line")->addComponent<LineRenderer>();
        l->setPositions(std::move(points));
        l->setWidth(0.5f, 0.5f);
        return l;
    }
};

TEST_F(LineTest, ColourFollowsTheGradientAlongTheLength) {
    // Across the whole view, red to blue, with alpha falling to half.
    LineRenderer* l = line({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    Gradient g;
    g.setKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0.5f, 1}});
    l->setColorGradient(g);
    const Image image = frame();
    auto at = [&](int x) { return rgba(image, x, 16); };
    EXPECT_GT(at(1)[0], 240);
    EXPECT_LT(at(1)[2], 15);
    // Half of 255 is about 127, and three quarters alpha over black leaves about 95.
    EXPECT_NEAR(at(32)[0], 127 * 0.75f, 6) << "half way: half red at three quarters alpha over black";
    EXPECT_NEAR(at(32)[2], 127 * 0.75f, 6);
    EXPECT_LT(at(62)[0], 15);
    EXPECT_NEAR(at(62)[2], 255 * 0.5f, 8);
    EXPECT_EQ(at(32)[1], 0);
    // Row 2 lies 14 pixels, or 0.875 units, above the centre, well past the half width of 0.25.
    EXPECT_EQ(rgba(image, 32, 2), (std::array<int, 4>{0, 0, 0, 255})) << "outside the width";
}

TEST_F(LineTest, LocalSpaceFollowsTheObjectAndWidthTapers) {
    LineRenderer* l = line({{0, -1, 0}, {0, 1, 0}});
    l->setUseWorldSpace(false);
    l->setWidth(1.0f, 0.0f);
    l->transform().setPosition({1, 0, 0});
    EXPECT_NEAR(l->worldPositions()[1].x, 1, 1e-5f);
    const Image image = frame();
    // The object's x of 1 puts the line at column 48. Row 30 is at y -0.875, where the half width
    // is about 7.5 pixels, so column 38, ten pixels away, stays black.
    EXPECT_EQ(rgba(image, 48, 30)[0], 255) << "wide end";
    EXPECT_EQ(rgba(image, 38, 30)[0], 0) << "beyond the wide end's half width";
    EXPECT_EQ(rgba(image, 44, 2)[0], 0) << "the narrow end";
    const Bounds b = l->bounds();
    // The bounds grow by the largest half width, 0.5, on every side: 1 - 0.5 in x and 1 + 0.5 in
    // y, even though the line narrows to nothing at the top.
    EXPECT_NEAR(b.min().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max().y, 1.5f, 1e-5f);
}

TEST_F(LineTest, CornerAndCapVerticesAddRoundingTriangles) {
    renderer().setBackend(std::make_unique<NullBackend>(glm::ivec2(64, 32)));
    LineRenderer* l = line({{-1, 0, 0}, {0, 0.5f, 0}, {1, 0, 0}});
    auto triangles = [&](int corners, int caps) {
        l->setNumCornerVertices(corners);
        l->setNumCapVertices(caps);
        h.step();
        return renderer().backend().frameStats().triangles;
    };
    // Each segment takes two triangles. A corner takes one without extra vertices and five with
    // five; a cap with four vertices takes five, and an open line has two caps.
    EXPECT_EQ(triangles(0, 0), 2 * 2 + 1) << "two quads and a bevel";
    EXPECT_EQ(triangles(5, 0), 2 * 2 + 5);
    EXPECT_EQ(triangles(0, 4), 2 * 2 + 1 + 2 * 5);
    l->setLoop(true);
    EXPECT_EQ(triangles(0, 4), 3 * 2 + 3) << "a loop has three corners and no caps";
}

TEST_F(LineTest, PositionsOutOfRangeAreRefused) {
    LineRenderer* l = line({});
    // New positions start at zero. The writes to 3 and -1 below change nothing, and each logs a
    // warning.
    l->setPositionCount(3);
    l->setPosition(2, {1, 2, 3});
    l->setPosition(3, {9, 9, 9});
    l->setPosition(-1, {9, 9, 9});
    EXPECT_EQ(l->positions(), (std::vector<Vec3>{Vec3(0), Vec3(0), Vec3(1, 2, 3)}));
    EXPECT_EQ(h.log().count("has no position", LogLevel::Warning), 2);
    l->setPositionCount(1);
    EXPECT_EQ(l->positionCount(), 1);
    frame();  // a single point draws nothing and does not fail
}

TEST_F(LineTest, TrailFollowsItsObjectAndForgetsOldPoints) {
    auto* trail = h.world().createObject("trail")->addComponent<TrailRenderer>();
    trail->setTime(0.5f);
    trail->setMinVertexDistance(0.1f);
    h.step();
    EXPECT_EQ(trail->positionCount(), 1);
    // One move of 0.07 is short of the 0.1 minimum but two make 0.14, so every second step adds a
    // point: five in ten steps, plus the first.
    for (int i = 1; i <= 10; ++i) {
        trail->transform().setPosition({i * 0.07f, 0, 0});
        h.step();
    }
    EXPECT_EQ(trail->positionCount(), 6) << "a point each time it has moved 0.1 units";
    EXPECT_GT(renderer().frameStats().drawn, 0);
    // 0.6 seconds is longer than the trail's time of 0.5, so the points laid while moving have all
    // expired.
    h.stepFor(0.6f);
    EXPECT_EQ(trail->positionCount(), 1) << "only the point where it rests, just joined";
    trail->transform().setPosition({-1, 0, 0});
    h.step();
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->setEmitting(false);
    trail->transform().setPosition({1, 0, 0});
    h.step();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace toy::test
