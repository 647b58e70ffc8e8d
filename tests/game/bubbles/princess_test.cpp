/*
 * Checks the princess's animations and sounds against the scene's clock: the greeting, her
 * reactions to hits and touches, and the sleep that follows eight quiet seconds. Hits are mostly
 * fed straight to the controller's playAnimation, so no ball has to be thrown and the moment of
 * the hit is exact. Expected times leave a few tenths of a second on either side of a change,
 * because the scene moves in whole frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/bubbles/bubbles_scene.h"
#include "minigames/bubbles/elemento_aleatorio_sprite.h"
#include "toy/scene/world.h"

namespace bubbles_test {
namespace {

using Anim = GameControllerIceBubbles::PrincessAnimations;

// Runs the scene on to `t` seconds after its start.
void runTo(BubblesScene& s, float t) { s.h.stepFor(t - s.world().time()); }

std::string playingClip(BubblesScene& s) {
    toy::AudioSource& voice = *s.controller().audioSource;
    // The clip stays set after it ends, so a silent source has to answer with an empty name
    // instead.
    return voice.isPlaying() ? voice.clip()->name() : "";
}

TEST(Princess, GreetsThenIdlesAndFallsAsleepAfterEightQuietSeconds) {
    struct Moment {
        float t;
        std::string animation;
        bool snoring;
    };
    // The pairs of moments close in on each change: the wave ends between 1.9 and 2.3 s, and sleep
    // begins between 7.9 and 8.3 s. The last one, at 20 s, shows that she stays asleep.
    const Moment moments[] = {{0.3f, Anim::WAVE, false}, {1.9f, Anim::WAVE, false}, {2.3f, Anim::IDLE, false},
                              {7.9f, Anim::IDLE, false}, {8.3f, Anim::SLEEP, true}, {20, Anim::SLEEP, true}};
    BubblesScene s;
    for (const Moment& m : moments) {
        runTo(s, m.t);
        EXPECT_EQ(s.princessAnimation(), m.animation) << "at " << m.t << " s";
        EXPECT_EQ(s.snoring(), m.snoring) << "at " << m.t << " s";
    }
}

TEST(Princess, ReactsToEachKindOfHitAndReturnsToIdle) {
    struct Case {
        int hit;
        std::string animation;
        std::string soundAfterAQuarter;
    };
    const Case cases[] = {{0, Anim::SURPRISED, "bubblesOh"}, {1, Anim::DANCE, "bubblesOh"}};
    for (const Case& c : cases) {
        // A new scene for each case keeps the first reaction and its sound out of the second.
        BubblesScene s;
        runTo(s, 3);
        s.controller().playAnimation(c.hit);
        s.h.step();
        EXPECT_EQ(s.controller().tipeOfBall, c.hit);
        EXPECT_EQ(s.princessAnimation(), c.animation) << "hit " << c.hit;
        EXPECT_EQ(playingClip(s), "") << "hit " << c.hit << ": the exclamation waits a quarter second";
        s.h.stepFor(0.3f);
        EXPECT_EQ(playingClip(s), c.soundAfterAQuarter) << "hit " << c.hit;
        // Together with the 0.3 s above this makes 1.1 s after the first frame, by which time the
        // reaction has ended.
        s.h.stepFor(0.8f);
        EXPECT_EQ(s.princessAnimation(), Anim::IDLE) << "hit " << c.hit;
    }
}

TEST(Princess, APlainHitPlaysOneOfThreeReactionsEachWithItsOwnSound) {
    const std::map<std::string, std::string> soundOf = {
        {"eyesheart", "bubblesHearts"}, {"wink", "bubblesWink"}, {"laughing", "bubblesLaugh"}};
    std::set<std::string> seen;
    BubblesScene s;
    runTo(s, 3);
    // The reaction is drawn at random, so one hit proves little; twelve draws give all three a
    // chance to turn up.
    for (int i = 0; i < 12; ++i) {
        s.controller().playAnimation(2);
        s.h.step();
        const std::string reaction = s.princessAnimation();
        ASSERT_TRUE(soundOf.count(reaction)) << reaction;
        // Unlike hits 0 and 1, a plain hit is heard within the first frame.
        EXPECT_EQ(playingClip(s), soundOf.at(reaction));
        EXPECT_FALSE(s.controller().Princess->state().getCurrent(0)->loop());
        seen.insert(reaction);
        s.h.stepFor(1.1f);
        EXPECT_EQ(s.princessAnimation(), Anim::IDLE);
    }
    EXPECT_EQ(seen.size(), 3u) << "all three come up";
}

TEST(Princess, EachHitWakesHerAndRestartsTheEightSeconds) {
    BubblesScene s;
    runTo(s, 5);
    // The hit at 5 s moves the time of sleep from 8 to 13 s, so she is still idle at 12.8 and
    // asleep at 13.2.
    s.controller().playAnimation(2);
    runTo(s, 12.8f);
    EXPECT_EQ(s.princessAnimation(), Anim::IDLE) << "8 s from the hit, not from the start";
    runTo(s, 13.2f);
    EXPECT_EQ(s.princessAnimation(), Anim::SLEEP);
    EXPECT_TRUE(s.snoring());
    // This hit comes at about 13.2 s, which puts the next sleep near 21.2 s, between the two
    // checks below.
    s.controller().playAnimation(0);
    s.h.step();
    EXPECT_FALSE(s.snoring());
    EXPECT_EQ(s.princessAnimation(), Anim::SURPRISED);
    runTo(s, 21.1f);
    EXPECT_EQ(s.princessAnimation(), Anim::IDLE);
    runTo(s, 21.4f);
    EXPECT_EQ(s.princessAnimation(), Anim::SLEEP);
}

TEST(Princess, ATouchMakesHerLaughOnceAndSheSleepsEightSecondsAfterTheLaugh) {
    BubblesScene s;
    runTo(s, 3);
    const toy::Vec2 body = s.screenOf({-6.8f, -3.2f});
    s.h.tap(body);
    EXPECT_EQ(s.princessAnimation(), Anim::LAUGH);
    EXPECT_TRUE(s.controller().isLeafing);
    EXPECT_EQ(playingClip(s), "bubblesLaugh");
    // The track entry is kept to compare identities: a laugh started again would play the same
    // animation but in a new entry.
    const auto laugh = s.controller().Princess->state().getCurrent(0);
    // The end is worked out from the clip's own length, so the test holds for a longer or shorter
    // sound.
    const float laughEnds = s.world().time() + s.controller().audioClipLaugh->length();

    s.h.tap(body);
    EXPECT_EQ(s.controller().Princess->state().getCurrent(0), laugh) << "a touch during the laugh is ignored";
    runTo(s, laughEnds + 0.1f);
    EXPECT_EQ(s.princessAnimation(), Anim::IDLE);
    EXPECT_FALSE(s.controller().isLeafing);
    runTo(s, laughEnds + 7.8f);
    EXPECT_EQ(s.princessAnimation(), Anim::IDLE);
    runTo(s, laughEnds + 8.2f);
    EXPECT_EQ(s.princessAnimation(), Anim::SLEEP);
}

TEST(Princess, EveryBubbleReportsToHerOnceWiredNewRowsIncluded) {
    BubblesScene s;
    auto wired = [&] {
        int n = 0;
        // A callback that has not been set converts to false, so this counts the bubbles already
        // wired.
        for (auto* b : s.world().findAll<ElementoAleatorioSprite>()) n += bool(b->onBomb);
        return n;
    };
    runTo(s, 0.4f);
    EXPECT_EQ(wired(), 0) << "before the first wiring, hits report nothing";
    runTo(s, 0.7f);
    EXPECT_EQ(wired(), 28);
    s.field().SpawnFila();
    EXPECT_EQ(wired(), 35) << "a new row is wired as it comes";
    // Calling the callback directly with hit 0 shows that it leads to her, not merely that it is
    // set.
    s.world().findAll<ElementoAleatorioSprite>().back()->onBomb(0);
    s.h.step();
    EXPECT_EQ(s.princessAnimation(), Anim::SURPRISED);
}

}  // namespace
}  // namespace bubbles_test
