/*
 * Checks the toys that add behaviour of their own to the playroom: a ball's bounce volume,
 * cool-down and solidity, a princess's timed remarks, and a sound toy's fades. Bounces are fed
 * straight to the ball's collision handler with a chosen velocity, while carrying goes through
 * real touches. Sound is observed in three ways: the source's volume, the number of live mixer
 * voices, and the log warnings for clips the room does not have. The waits between calls decide
 * the results, as cool-downs and fades run on world time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "minigames/rooms/ball.h"
#include "minigames/rooms/mermaid.h"
#include "minigames/rooms/sound_item.h"
#include "playroom_fixture.h"
#include "toy/audio/audio_system.h"
#include "toy/audio/clip_synthesizer.h"
#include "toy/physics/collision2d.h"
#include "toy/scene/world.h"

namespace rooms_test {
namespace {

class RoomToysTest : public PlayroomTest {
protected:
    // The audio source and clip are in place before the step that starts the ball.
    Ball& ball(toy::Vec2 at) {
        Ball& b = item<Ball>("Ball", at);
        b.audioSourceBounce = b.object().addComponent<toy::AudioSource>();
        b.bounceClips = {longClip()};
        h.step();
        return b;
    }
    // At 5 seconds the clip outlasts the tests that use it, so a voice stays alive to be counted
    // and a source that stops was stopped by its fade, not by the clip's end.
    static std::shared_ptr<toy::AudioClip> longClip() {
        return toy::ClipSynthesizer::synthesize("hum", {{"tone", {{"freq", 440}, {"duration", 5}}}});
    }
    // Builds a contact with the floor by hand, so that the relative velocity is exactly the one
    // asked for instead of whatever the physics would yield.
    toy::Collision2D hit(Ball& b, toy::Vec2 velocity) {
        toy::Collision2D c;
        c.collider = h.world().findObject("Floor")->getComponent<toy::Collider2D>();
        c.otherCollider = b.col.get();
        c.contacts = {{{0.5f, -4}, {0, 1}}};
        c.relativeVelocity = velocity;
        return c;
    }
};

TEST_F(RoomToysTest, ABounceIsAsLoudAsTheLargerSignedVelocityComponentUpToHalfVolume) {
    struct Case {
        toy::Vec2 velocity;
        float volume;
    };
    // The volume is the larger component divided by 6, held between 0 and 0.5. (6, 1) gives 1, cut
    // to 0.5; (-6, 1) takes the 1, not the 6, and gives 1/6; (1.5, -4) gives 0.25; (0, -9) gives
    // 0.
    const Case cases[] = {
        {{6, 1}, 0.5f}, {{-6, 1}, 1.0f / 6}, {{1.5f, -4}, 0.25f}, {{0, -9}, 0}, {{0.3f, 0.3f}, 0.05f},
    };
    Ball& b = ball({0, 0});
    for (const Case& c : cases) {
        // Lets the cool-down of the bounce before run out, or the new one would be ignored and the
        // old volume read again.
        h.stepFor(0.5f);
        b.onCollisionEnter(hit(b, c.velocity));
        EXPECT_NEAR(b.audioSourceBounce->volume(), c.volume, 1e-5f) << c.velocity.x << "," << c.velocity.y;
    }
}

TEST_F(RoomToysTest, TwoBouncesWithinTheCoolDownGiveOneSound) {
    Ball& b = ball({0, 0});
    h.stepFor(0.5f);
    // Voices are compared with this baseline, whatever else is already sounding.
    const int before = h.world().system<toy::AudioSystem>().mixer().aliveVoices();
    b.onCollisionEnter(hit(b, {6, 0}));
    h.stepFor(0.3f);
    b.onCollisionEnter(hit(b, {1, 0}));
    h.step();
    EXPECT_EQ(h.world().system<toy::AudioSystem>().mixer().aliveVoices(), before + 1);
    // Had the bounce at speed 1 been taken, the volume would now be 1/6.
    EXPECT_FLOAT_EQ(b.audioSourceBounce->volume(), 0.5f) << "the second bounce set nothing";
    // With the 0.3 seconds and the step before, just over 0.5 seconds have passed since the first
    // bounce, and the next one counts again.
    h.stepFor(0.2f);
    b.onCollisionEnter(hit(b, {1, 0}));
    h.step();
    EXPECT_EQ(h.world().system<toy::AudioSystem>().mixer().aliveVoices(), before + 2);
}

TEST_F(RoomToysTest, ACarriedBallPassesThroughThingsUntilItMeetsAPlayer) {
    Ball& b = ball({0, 0});
    // The shelf lies on the way to the princess and differs from her in tag, which decides whether
    // the ball turns solid. Both are triggers, so neither can block it.
    for (auto [name, tag, x] : {std::tuple{"Shelf", "Untagged", 3.0f}, {"Princess", "Player", 6.0f}}) {
        toy::SceneObject* area = h.world().createObject(name);
        area->setTag(tag);
        area->transform().setPosition({x, 0, 0});
        auto* box = area->addComponent<toy::BoxCollider2D>();
        box->setSize({1, 3});
        box->setTrigger(true);
    }
    h.step();
    h.touchDown(0, screen({0, 0}));
    h.step();
    EXPECT_TRUE(b.rigidbody2D->isKinematic());
    EXPECT_TRUE(b.col->isTrigger());
    h.touchMove(0, screen({3, 0}));
    h.stepFor(0.2f);
    EXPECT_TRUE(b.rigidbody2D->isKinematic()) << "over the shelf";
    h.touchMove(0, screen({6, 0}));
    h.stepFor(0.2f);
    EXPECT_FALSE(b.rigidbody2D->isKinematic()) << "on the princess it is solid again";
    EXPECT_FALSE(b.col->isTrigger());
    EXPECT_TRUE(b.isTouch()) << "and still carried";
    h.touchUp(0, screen({6, 0}));
    h.step();
    EXPECT_EQ(b.rigidbody2D->bodyType(), toy::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(b.col->isTrigger());
}

TEST_F(RoomToysTest, APrincessSaysSomethingHappyEverySixToNineSecondsWhileShowing) {
    Mermaid& princess = item<Mermaid>("Princess", {0, 0});
    std::vector<float> said;
    int heard = 0;
    // 40 seconds hold at least four remarks even at the longest gap, as 4 * 9 = 36. Stepping frame
    // by frame dates each one to the frame in which the count rose, and 0.05 seconds of slack
    // cover the rounding.
    for (float t = 0; t < 40; t += h.frameStep()) {
        h.step();
        const int now = sounds("happy0") + sounds("happy1") + sounds("happy2");
        if (now > heard) said.push_back(h.world().time());
        heard = now;
    }
    ASSERT_GE(said.size(), 4u);
    EXPECT_GE(said[0], 6 - 0.05f);
    for (size_t i = 1; i < said.size(); ++i) {
        EXPECT_GE(said[i] - said[i - 1], 6 - 0.05f);
        EXPECT_LE(said[i] - said[i - 1], 9 + 0.05f);
    }
    princess.object().setActive(false);
    // Longer than the longest gap of 9 seconds, so a timer still running would have been heard.
    h.stepFor(12);
    EXPECT_EQ(sounds("happy0") + sounds("happy1") + sounds("happy2"), heard) << "hidden, she is quiet";
}

TEST_F(RoomToysTest, ASoundToyFadesInOnATapAndOutOnTheNextIgnoringTapsWhileFading) {
    toy::SceneObject* radio = h.world().createObject("Radio");
    auto* source = radio->addComponent<toy::AudioSource>();
    // Starting silent lets the fade in be seen as a rise from 0.
    source->setVolume(0);
    auto* toy = radio->addComponent<SoundItem>();
    toy->audioClips = {longClip()};
    h.step();

    toy->PlaySound();
    h.stepFor(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->volume(), 0.1f) << "on its way up";
    EXPECT_LT(source->volume(), 0.9f);
    toy->PlaySound();
    // 0.6 seconds after the first tap the fade in is complete. A second tap that was obeyed would
    // have turned it round, and neither check below would hold.
    h.stepFor(0.35f);
    EXPECT_TRUE(toy->isPlaying) << "the tap while fading in was ignored";
    EXPECT_FLOAT_EQ(source->volume(), 1);

    toy->PlaySound();
    h.stepFor(0.3f);
    EXPECT_TRUE(source->isPlaying()) << "fading out";
    h.stepFor(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(toy->isPlaying);
    // The toy takes taps again once the fade out is over.
    EXPECT_TRUE(toy->canTouch);
}

}  // namespace
}  // namespace rooms_test
