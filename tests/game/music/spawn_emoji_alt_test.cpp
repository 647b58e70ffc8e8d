// Emoji bursts on the small studio (a pool of three that may not grow): where a burst
// places its emojis, how they rise, sway and remove themselves once per appearance,
// and what an unknown instrument gives.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/music/spawn_emoji_alt.h"
#include "studio_fixture.h"

namespace music_test {
namespace {

// The pool keeps its copies and only switches them off, so a pointer taken from this list can
// still be read after its emoji has left. The tests rely on that when they check an emoji that has
// gone.
std::vector<SpawnEmojiAlt*> activeEmojis(Studio& s) {
    std::vector<SpawnEmojiAlt*> out;
    for (SpawnEmojiAlt* e : s.h.world().findAll<SpawnEmojiAlt>())
        if (e->object().activeInHierarchy()) out.push_back(e);
    return out;
}

TEST(SpawnEmojiAltTest, ABurstTakesWhatThePoolHasAndPlacesItAboveTheSpawnPoint) {
    Studio s;
    s.h.step();
    s.controller().SpawnParticle(0);
    const auto sent = activeEmojis(s);
    ASSERT_EQ(sent.size(), 3u) << "a burst of 5 to 10 gets the three the pool holds";
    for (SpawnEmojiAlt* e : sent) {
        // No step has run since the burst, so this is the bare starting place: the emoji has not
        // risen yet and its scale is still zero.
        const toy::Vec3 p = e->transform().position();
        EXPECT_GE(p.x, 1 - 1.5f);
        EXPECT_LE(p.x, 1 + 1.5f);
        EXPECT_GE(p.y, -3.0f);
        EXPECT_LE(p.y, -2.7f);
        EXPECT_EQ(e->transform().localScale(), toy::Vec3(0));
        EXPECT_TRUE(e->move);
        EXPECT_FLOAT_EQ(e->limitY, 0);
    }
    s.h.stepFor(0.1f);
    EXPECT_NEAR(s.object("Spawn").localScale().x, 2, 0.05f) << "the spawn point pops";
    // By 0.55 s after the burst the spawn point has shrunk away again, and each emoji has grown to
    // its own size between 1.2 and 1.6.
    s.h.stepFor(0.45f);
    EXPECT_NEAR(s.object("Spawn").localScale().x, 0, 1e-4f);
    for (SpawnEmojiAlt* e : sent) {
        EXPECT_GE(e->transform().localScale().x, 1.2f - 1e-4f);
        EXPECT_LE(e->transform().localScale().x, 1.6f + 1e-4f);
    }
    // The three are still out: at about 2.5 units a second they have climbed some 1.4 from -3 to
    // -2.7, well short of the limit at 0.
    s.controller().SpawnParticle(0);
    EXPECT_EQ(activeEmojis(s).size(), 3u) << "an empty pool sends nothing more";
}

TEST(SpawnEmojiAltTest, EmojisRiseSwayAndLeaveOnceAboveTheirLimit) {
    Studio s;
    s.h.step();
    s.controller().SpawnParticle(0);
    s.h.step();
    SpawnEmojiAlt& e = *activeEmojis(s).front();
    EXPECT_GE(e.rotateAmount, 10.1f);
    EXPECT_LE(e.rotateAmount, 20.1f);
    EXPECT_FLOAT_EQ(e.vMove.y, SpawnEmojiAlt::riseSpeed);
    EXPECT_LE(std::abs(e.vMove.x), 0.75f);
    const toy::Vec3 from = e.transform().position();
    s.h.stepFor(0.5f);
    const toy::Vec3 to = e.transform().position();
    // Half a second lifts the emoji by 1.25, and its sideways drift over that time is at most
    // 0.375. The sway is only a turn about z, held within rotateAmount to either side.
    EXPECT_NEAR(to.y - from.y, 2.5f * 0.5f, 0.05f);
    EXPECT_NEAR(to.x - from.x, e.vMove.x * 0.5f, 0.02f);
    EXPECT_LE(std::abs(e.angle), e.rotateAmount);
    EXPECT_NEAR(e.transform().eulerAngles().z, e.angle, 0.01f);

    while (e.transform().position().y <= 0) s.h.step();
    // canDestroy goes false in the step that crosses limitY, while the object is still active, so
    // the removal starts once per appearance. Sending the emoji out again sets it back to true.
    EXPECT_FALSE(e.canDestroy) << "the removal has started";
    const float scale = e.transform().localScale().x;
    s.h.stepFor(0.2f);
    EXPECT_GT(e.transform().localScale().x, scale + 0.05f) << "it grows a little first";
    EXPECT_TRUE(e.object().activeSelf());
    s.h.stepFor(0.35f);
    EXPECT_FALSE(e.object().activeSelf()) << "back in the pool";
    EXPECT_FALSE(e.move);

    // Starting heights differ by at most 0.3, so the others cross the limit within about 0.12 s of
    // this one, and the wait covers their removal too.
    s.h.stepFor(1.5f);
    EXPECT_TRUE(activeEmojis(s).empty());
    s.controller().SpawnParticle(0);
    EXPECT_EQ(activeEmojis(s).size(), 3u) << "the same copies go out again";
    EXPECT_TRUE(e.canDestroy);
    // Rising 3 units takes about 1.2 s and the removal roughly half a second, which leaves a
    // margin here.
    s.h.stepFor(2.5f);
    EXPECT_TRUE(activeEmojis(s).empty()) << "and leave again";
}

TEST(SpawnEmojiAltTest, AnUnknownInstrumentSendsNothingAndTheBurstSaysSoForEachTry) {
    Studio s;
    s.h.step();
    s.controller().SpawnParticle(7);
    EXPECT_TRUE(activeEmojis(s).empty());
    // The index is joined straight onto the message, which is logged once per emoji wanted, so
    // this count is the size of the burst.
    const int tries = s.h.log().count("Error pooling no contine7");
    EXPECT_GE(tries, 5);
    EXPECT_LE(tries, 10);
}

TEST(SpawnEmojiAltTest, ABurstHandsItsPositionToTheCallbackAndGoesAtOnce) {
    Studio s;
    s.h.step();
    s.controller().SpawnParticle(0);
    SpawnEmojiAlt& e = *activeEmojis(s).front();
    // No emoji can stand this far off, so a match below proves that the callback ran.
    toy::Vec2 burstAt{-100, -100};
    e.setOnBurst([&](toy::Vec2 p) { burstAt = p; });
    const toy::Vec3 p = e.transform().position();
    e.burst();
    EXPECT_EQ(burstAt, toy::Vec2(p.x, p.y));
    // Unlike the removal at the limit, burst() needs no step: the emoji is inactive on return.
    EXPECT_FALSE(e.object().activeSelf());
    EXPECT_FALSE(e.move);
}

}  // namespace
}  // namespace music_test
