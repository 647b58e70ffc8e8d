// Scrubbing the small studio's timeline with a finger: where a scrub may begin, how the
// bar and the cursor follow, and where the song goes on after the lift.
#include <gtest/gtest.h>

#include "minigames/music/timelapse.h"
#include "studio_fixture.h"

namespace music_test {
namespace {

TEST(TimelapseTest, AScrubBeginsOnlyOnTheTimelineInsideItsRange) {
    const struct {
        toy::Vec2 at;
        bool scrubs;
        const char* what;
    } cases[] = {
        {{0, 4}, true, "the middle of the timeline"},
        {{-3.6f, 4.2f}, true, "just inside the start margin"},
        {{-3.7f, 4}, false, "inside the start margin"},
        {{4.3f, 4}, false, "past the end marker"},
        {{0, 2.5f}, false, "a collider with another tag"},
        {{0, 0}, false, "nothing at all"},
    };
    // Each case gets a fresh studio, because a scrub stops the song and moves the bar, which would
    // spoil the next case.
    for (const auto& c : cases) {
        Studio s;
        s.h.stepFor(0.25f);
        const float barBefore = s.object("Bar").position().x;
        s.h.touchDown(0, s.screenOf(c.at));
        s.h.step();
        Timelapse& timeline = *s.h.world().findFirst<Timelapse>();
        EXPECT_EQ(timeline.isTouch, c.scrubs) << c.what;
        // A scrub halts the song on the very step of the touch, while a refused touch must leave
        // it running.
        EXPECT_EQ(s.controller().isPlaying, !c.scrubs) << c.what;
        if (c.scrubs) {
            // The bar's front lies 4.25 to the right of its position, so a finger at 0 puts the
            // bar at -4.25 and the cursor at 0.
            EXPECT_NEAR(s.object("Bar").position().x, c.at.x - 4.25f, 1e-3f) << c.what;
            EXPECT_NEAR(s.object("Cursor").position().x, c.at.x, 1e-3f) << c.what;
            EXPECT_NEAR(s.object("Cursor").position().y, 4, 1e-3f) << "on the bar's front: " << c.what;
        } else {
            EXPECT_GT(s.object("Bar").position().x, barBefore) << "the song goes on: " << c.what;
        }
    }
}

TEST(TimelapseTest, TheBarFollowsTheFingerInsideTheRangeAndTheSongGoesOnFromThere) {
    Studio s;
    s.h.stepFor(0.25f);
    struct Step {
        float x;
        float wantBarX;  // world
    };
    // Positions outside the range are ignored, not clamped: 5 and -4 leave the bar at the -2.25 it
    // got from 2, and it moves again only when the finger is back inside at -2.
    const Step steps[] = {{0, -4.25f}, {2, -2.25f}, {5, -2.25f}, {-4, -2.25f}, {-2, -6.25f}, {-0.25f, -4.5f}};
    s.h.touchDown(0, s.screenOf({steps[0].x, 4}));
    s.h.step();
    for (const Step& step : steps) {
        s.h.touchMove(0, s.screenOf({step.x, 3.8f}));
        s.h.step();
        EXPECT_NEAR(s.object("Bar").position().x, step.wantBarX, 1e-3f) << step.x;
        EXPECT_NEAR(s.object("Cursor").position().x, step.wantBarX + 4.25f, 1e-3f) << step.x;
    }
    // The wait outlasts the fade-out, so the source itself has stopped. The quick scrub below
    // lifts before that point.
    s.h.stepFor(0.6f);
    EXPECT_FALSE(s.music().isPlaying()) << "stopped while the finger is down";
    s.h.touchUp(0, s.screenOf({-0.25f, 3.8f}));
    s.h.step();
    EXPECT_EQ(s.object("Cursor").position(), toy::Vec3(0, 20, 0)) << "the cursor is parked again";
    EXPECT_FALSE(s.h.world().findFirst<Timelapse>()->isTouch);
    s.h.stepFor(0.5f);
    EXPECT_TRUE(s.controller().isPlaying);
    // The bar travels 8.5 units, from -8.5 to 0, over a song of 2 s. At -4.5 it has covered 4 of
    // them, so the song goes on at about 0.94 s.
    const float want = 2 * (1 - 4.5f / 8.5f);
    EXPECT_NEAR(s.music().time(), want, 0.04f) << "the share of the way the bar had travelled";
}

TEST(TimelapseTest, AQuickScrubCutsTheFadeAndTheSongPicksUpFromTheBar) {
    Studio s;
    s.h.stepFor(0.5f);
    s.h.drag(0, s.screenOf({0, 4}), s.screenOf({-2, 4}), 0.1f);
    EXPECT_TRUE(s.music().isPlaying()) << "the fade-out was still running";
    // The lift ends the fade at once: the volume is 0 and the time is already at the bar, though
    // the source never stopped playing.
    EXPECT_FLOAT_EQ(s.music().volume(), 0);
    // At -6.25 the bar has covered 2.25 of its 8.5 units, which gives about 0.53 s.
    const float want = 2 * (1 - 6.25f / 8.5f);
    EXPECT_NEAR(s.music().time(), want, 0.04f);
    s.h.stepFor(0.5f);
    EXPECT_TRUE(s.controller().isPlaying);
    EXPECT_NEAR(s.music().time(), want, 0.04f) << "from the chosen point, not half a second on";
    // The song starts again only around half a second after the lift, so its fade back to full
    // volume needs this further wait.
    s.h.stepFor(0.6f);
    EXPECT_FLOAT_EQ(s.music().volume(), 1);
}

}  // namespace
}  // namespace music_test
