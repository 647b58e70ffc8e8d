// The album cover's jitter: within its distance of the start while the song plays, a rest
// at the start once its time has gathered, and back at the start when the song stops.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "minigames/music/shake_instrument.h"
#include "studio_fixture.h"

namespace music_test {
namespace {

TEST(ShakeInstrumentTest, TheCoverJittersAboutItsStartAndComesBackOnStop) {
    Studio s;
    toy::Transform& album = s.object("Album");
    const toy::Vec3 start(-3, 2, 0);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        s.h.step();
        EXPECT_LE(glm::distance(album.position(), start), 0.1f + 1e-5f);
        moved = moved || album.position() != start;
    }
    EXPECT_TRUE(moved);
    s.controller().StopSong();
    EXPECT_EQ(album.position(), start);
    s.h.stepFor(0.5f);
    EXPECT_EQ(album.position(), start);
}

TEST(ShakeInstrumentTest, WithAPauseBetweenShakesTheCoverRestsAtItsStart) {
    Studio s;
    ShakeInstrument& shake = *s.h.world().findFirst<ShakeInstrument>();
    shake._delayBetweenShakes = 0.05f;
    shake.timeTodelay = 0.05f;
    shake.delay = 0.5f;
    shake.Begin();
    // _timer gathers one frame per shake: the rest comes at the fourth shake, about 0.15 s in.
    s.h.stepFor(0.3f);
    EXPECT_EQ(s.object("Album").position(), toy::Vec3(-3, 2, 0));
    s.h.stepFor(0.4f);
    EXPECT_NE(s.object("Album").position(), toy::Vec3(-3, 2, 0)) << "shaking again after the rest";
}

}  // namespace
}  // namespace music_test
