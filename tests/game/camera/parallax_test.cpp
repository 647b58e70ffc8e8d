/*
 * Runs scrolling backgrounds through a test world frame by frame and checks where the sprite, or
 * its row of copies, ends up. The fixture builds the camera first; background() then creates an
 * inactive object, fills in its fields and activates it, because the component measures the view
 * and the sprite at activation. From there the tests advance time through the harness and read
 * positions with along(), which picks the scrolling axis. Expected numbers come from the geometry:
 * a re-entry point is the view edge plus half a sprite, and travel per frame is the velocity times
 * 0.05.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "camera/parallax.h"
#include "toy/render/camera.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"

namespace {

using Helpers::Parallax;
using Orientation = Parallax::ParallaxOrientation;
using Type = Parallax::ParallaxType;

// The defaults give a simple scroll towards negative x at 1 unit a second, so a test names just
// what differs. Many tables fill these fields by position, so their order matters: swapping the
// two neighbouring bools would still compile and change the cases.
struct Background {
    Orientation orientation = Orientation::X;
    Type type = Type::simple;
    bool reverse = false;
    bool autorestart = true;
    float velocity = 1;
};

// A 1000 x 1000 screen under a camera of size 5 at the origin: a 10 x 10 view from -5 to 5.
// Backgrounds are 4 x 2 sprites, stepped at 20 frames a second.
class ParallaxTest : public ::testing::Test {
protected:
    // The member h is constructed before this body runs. The camera has to exist before the first
    // background(), which needs the view as soon as it is activated.
    ParallaxTest() {
        toy::SceneObject* camera = h.world().createObject("Main Camera");
        camera->transform().setPosition({0, 0, -10});
        camera->addComponent<toy::Camera>();
    }

    Parallax* background(const Background& s, toy::Vec3 at = {0, 0, 0}) {
        toy::SceneObject* object = h.world().createObject("Clouds");
        // Stays inactive until the fields are set; otherwise Parallax would measure with its own
        // defaults, and direction, origin and limit would ignore `s`.
        object->setActive(false);
        object->transform().setPosition(at);
        toy::Shape shape;
        shape.size = {4, 2};
        object->addComponent<toy::SpriteRenderer>()->setSprite(toy::Sprite::fromShape(shape));
        auto* p = object->addComponent<Parallax>();
        p->parallaxOrientation = s.orientation;
        p->parallaxType = s.type;
        p->reverse = s.reverse;
        p->autorestart = s.autorestart;
        p->velocity = s.velocity;
        // The measuring happens here, so a caller may read width, quantity or limitPosition
        // straight after the return, without a step.
        object->setActive(true);
        return p;
    }

    // Everything but X reads y, including the invalid orientation that the last test casts from 7.
    static float along(const Parallax& p, const toy::SceneObject& o) {
        return o.transform().position()[p.parallaxOrientation == Orientation::X ? 0 : 1];
    }

    toy::testing::Harness h{{.frameStep = 0.05f, .screenWidth = 1000, .screenHeight = 1000}};
};

TEST_F(ParallaxTest, MeasuresTheScreenAndTheSpriteAtCreation) {
    struct Case {
        Background setup;
        int quantity;
        float origin, limit;
        int direction;
    };
    // A sprite 4 wide is just out of view at 5 + 2 = 7 on x, and one 2 high at 5 + 1 = 6 on y. The
    // quantities fill the view and leave one spare: 10 / 4 rounds up to 3, plus 1 is 4, while 10 /
    // 2 plus 1 is 6. Reverse swaps origin and limit and flips the direction.
    const Case cases[] = {
        {{Orientation::X}, 4, 7, -7, -1},
        {{Orientation::X, Type::simple, true}, 4, -7, 7, 1},
        {{Orientation::Y}, 6, 6, -6, -1},
        {{Orientation::Y, Type::simple, true}, 6, -6, 6, 1},
    };
    for (const Case& c : cases) {
        Parallax* p = background(c.setup);
        EXPECT_FLOAT_EQ(p->screenWidth, 10);
        EXPECT_FLOAT_EQ(p->screenHeight, 10);
        EXPECT_EQ(p->pointA, toy::Vec2(-5, -5));
        EXPECT_EQ(p->pointB, toy::Vec2(5, 5));
        EXPECT_FLOAT_EQ(p->width, 4);
        EXPECT_FLOAT_EQ(p->height, 2);
        EXPECT_EQ(p->quantity, c.quantity);
        EXPECT_FLOAT_EQ(p->originPosition, c.origin);
        EXPECT_FLOAT_EQ(p->limitPosition, c.limit);
        EXPECT_EQ(p->direction, c.direction);
    }
}

TEST_F(ParallaxTest, CompleteRowRecyclesEachCopyRightBehindTheOneThatEnteredLast) {
    for (bool reverse : {false, true}) {
        // Velocity 2 moves the row 0.1 a frame. The height of 1.5 shows that copies keep the
        // source's position on the axis that does not scroll.
        Parallax* p = background({Orientation::X, Type::complete, reverse, true, 2}, {0, 1.5f, 0});
        h.step();
        ASSERT_EQ(p->tiles.size(), 4u);
        // Points at the side where tiles re-enter, against the travel: a forward row runs towards
        // negative x and re-enters on the positive side.
        const float sign = reverse ? -1.0f : 1.0f;
        // Laid from the re-entry edge inward, one width apart, in index order; after the
        // first frame's step.
        for (int i = 0; i < 4; ++i) {
            const toy::SceneObject& tile = *p->tiles[i];
            EXPECT_NEAR(along(*p, tile), sign * (7 - 4.0f * i) - sign * 0.1f, 1e-4f) << i;
            EXPECT_EQ(tile.transform().position().y, 1.5f);
            EXPECT_FALSE(tile.getComponent<Parallax>()) << "a copy carries no Parallax of its own";
            EXPECT_TRUE(tile.getComponent<toy::SpriteRenderer>()->enabled());
        }
        EXPECT_FALSE(p->getComponent<toy::SpriteRenderer>()->enabled()) << "the source is hidden";

        // Tile 0 lies nearest the re-entry edge, so it counts as the last to have entered and tile
        // 3 is the first to leave. The order then runs 3, 2, 1, 0, 3; adding 3 modulo 4 steps one
        // index back without going negative.
        int lastEntered = 0, jumps = 0;
        // Forward, tile 3 starts at -5.1 and leaves at -7, about 1.9 units later. The next ones
        // follow 4 units apart, near 5.9, 9.9, 13.9 and 17.9, which makes five jumps in 20 units.
        for (int frame = 0; frame < 200; ++frame) {
            std::vector<float> before;
            for (auto& tile : p->tiles) before.push_back(along(*p, *tile));
            h.step();
            for (int i = 0; i < 4; ++i) {
                const float now = along(*p, *p->tiles[i]);
                // Ordinary travel makes this product negative; a positive one means the tile
                // jumped back to the re-entry side.
                if (sign * (now - before[i]) <= 0) continue;
                // It jumped back: 4 behind the one that entered last (which may have moved on already).
                EXPECT_EQ(i, (lastEntered + 3) % 4) << "frame " << frame;
                EXPECT_NEAR(now, along(*p, *p->tiles[lastEntered]) + sign * 4, 0.1f + 1e-4f)
                    << "frame " << frame;
                lastEntered = i;
                ++jumps;
            }
            // The row always covers the view.
            float low = 100, high = -100;
            for (auto& tile : p->tiles) {
                low = std::min(low, along(*p, *tile) - 2);
                high = std::max(high, along(*p, *tile) + 2);
            }
            EXPECT_LE(low, -5) << "frame " << frame;
            EXPECT_GE(high, 5) << "frame " << frame;
        }
        // 20 units of travel over a 16-unit row.
        EXPECT_EQ(jumps, 5) << (reverse ? "reverse" : "forward");
        // The copies are destroyed along with the source, so the reverse pass starts without
        // leftovers from this one.
        h.world().destroy(&p->object());
        for (auto& tile : p->tiles) h.world().destroy(tile.get());
        h.step();
    }
}

TEST_F(ParallaxTest, SimpleJumpsBackOnceOffScreenAndWithoutRestartStopsAtTheReentryPoint) {
    struct Case {
        const char* what;
        Background setup;
        int framesToEdge;  // travel to the recycling edge at 0.05 a frame
        float origin;
        bool keepsMoving;
    };
    const Case cases[] = {
        {"x", {Orientation::X}, 140, 7, true},
        {"x without restart", {Orientation::X, Type::simple, false, false}, 140, 7, false},
        {"x reverse without restart", {Orientation::X, Type::simple, true, false}, 140, -7, false},
        {"y", {Orientation::Y}, 120, 6, true},
        {"y reverse without restart", {Orientation::Y, Type::simple, true, false}, 120, -6, false},
    };
    for (const Case& c : cases) {
        Parallax* p = background(c.setup);
        // Here the sign follows the travel, the opposite of its use in the row test.
        const float sign = c.setup.reverse ? 1.0f : -1.0f;
        int frame = 0;
        float at = 0;
        // The cap of 200 lies well beyond either edge, so a sprite that fails to jump ends with
        // frame at 200 and misses the check on framesToEdge.
        for (; frame < 200; ++frame) {
            const float before = along(*p, p->object());
            h.step();
            at = along(*p, p->object());
            if (sign * (at - before) < 0) break;
        }
        // The edge is passed once the coordinate reaches it (x) or goes beyond it (y).
        EXPECT_NEAR(frame, c.framesToEdge, 1) << c.what;
        if (c.keepsMoving) {
            // A restarting sprite is put at its origin and still takes that frame's step: 7 - 0.05
            // = 6.95 for the forward x case.
            EXPECT_NEAR(at, c.origin + sign * 0.05f, 1e-4f) << c.what;
            EXPECT_EQ(p->getState(), Parallax::MOVE) << c.what;
        } else {
            // Exact equality works because the stopped sprite is placed on the origin, not moved
            // there in steps.
            EXPECT_EQ(at, c.origin) << c.what;
            EXPECT_EQ(p->getState(), Parallax::STOP) << c.what;
        }
        h.step(10);
        // The jump frame's 0.05 plus ten more frames of 0.05 make 0.55; a stopped sprite adds
        // nothing.
        EXPECT_NEAR(along(*p, p->object()), c.origin + sign * (c.keepsMoving ? 0.55f : 0), 1e-4f) << c.what;
        h.world().destroy(&p->object());
        h.step();
    }
}

TEST_F(ParallaxTest, StopPlayVelocityAndRecyclingOnDemand) {
    Parallax* p = background({});
    h.step();
    p->stop();
    // One second is 20 frames, in which a running sprite would cover a whole unit.
    h.stepFor(1);
    EXPECT_FLOAT_EQ(along(*p, p->object()), -0.05f);
    // The speed changes while stopped and counts from play(): 4 * 0.05 * 10 = 2 units on top of
    // the earlier 0.05.
    p->setVelocity(4);
    p->play();
    h.step(10);
    EXPECT_NEAR(along(*p, p->object()), -2.05f, 1e-4f);
    // Takes effect at once, with no step in between.
    p->setInitPosition();
    EXPECT_EQ(along(*p, p->object()), 7);
}

TEST_F(ParallaxTest, WithoutAutoplayItWaitsForPlay) {
    Parallax* p = background({});
    // Set after activation and still honoured, so the flag must not be needed before the first
    // step.
    p->autoplay = false;
    h.step(5);
    EXPECT_EQ(p->getState(), Parallax::INIT);
    EXPECT_EQ(along(*p, p->object()), 0);
    p->play();
    h.step();
    EXPECT_FLOAT_EQ(along(*p, p->object()), -0.05f);
}

TEST_F(ParallaxTest, AnOrientationOtherThanXOrYIsRefused) {
    Parallax* p = background({.orientation = Orientation(7), .type = Type::complete});
    // Counted before any step: the error is reported at activation. The frames after it then show
    // that the component stays in INIT, builds no row and does not move.
    EXPECT_EQ(h.log().count("Select orientation", toy::LogLevel::Error), 1);
    h.step(5);
    EXPECT_EQ(p->getState(), Parallax::INIT);
    EXPECT_TRUE(p->tiles.empty());
    EXPECT_EQ(along(*p, p->object()), 0);
}

}  // namespace
