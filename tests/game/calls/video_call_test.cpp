/*
 * Plays the video call scene through taps, direct controller calls and stepped time, then checks
 * what the player would see and hear. A send goes from a button or SpawnParticle to a pool keyed
 * by the number as text, and the copy it activates rises, shrinks and goes back. Reactions run on
 * their own timer and start voices in the mixer. The last friend, reaction and emoji sit in static
 * values that outlive a scene load, so tests that compare visits must read them before calling
 * visit() again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "calls_fixture.h"
#include "minigames/calls/game_controller_princess_calls.h"
#include "minigames/calls/spawn_emoji.h"
#include "toy/audio/audio_system.h"

namespace calls_test {
namespace {

using Calls = GameControllerPrincessCalls;

class VideoCallTest : public ::testing::Test, public CallsFixture {
protected:
    VideoCallTest() { visit(); }

    // Loads the call and lets its start-up run (it waits for the end of the first frame).
    void visit() {
        EXPECT_TRUE(h.loadScene("MgCalls"));
        h.step(2);
    }
    Calls& calls() { return get<Calls>("GameControllerPrincessCalls"); }
    ObjectPooling& pool() { return get<ObjectPooling>("GameControllerPrincessCalls"); }
    // Gives an empty string when there is no puppet or nothing plays on track 0, so two silent
    // puppets compare as equal, not as different.
    static std::string playing(toy::SkeletonAnimation* puppet) {
        auto entry = puppet ? puppet->state().getCurrent(0) : nullptr;
        return entry ? entry->animationName() : "";
    }
    std::string mainReaction() { return playing(calls().MainPrincess.get()); }
    std::string secondaryReaction() { return playing(calls().currenSecundary.get()); }
    std::vector<std::string> shownEmojiButtons() {
        std::vector<std::string> shown;
        for (const auto& button : calls().BtnsEmojis)
            if (button->activeSelf()) shown.push_back(button->name());
        return shown;
    }
    // The pointers stay usable after a copy goes back to the pool, because going back deactivates
    // the object and does not destroy it.
    std::vector<toy::SceneObject*> sentCopies(const std::string& tag) {
        std::vector<toy::SceneObject*> sent;
        for (const auto& copy : pool().poolDictionary.at(tag))
            if (copy->activeInHierarchy()) sent.push_back(copy.get());
        return sent;
    }
    // Counts the voices of the whole mixer, so a test has to compare the number before and after a
    // call.
    int voices() { return h.world().system<toy::AudioSystem>().mixer().aliveVoices(); }
};

TEST_F(VideoCallTest, TheEmojiOnShowGrowsInRisesSwaysAndGoesBackToThePool) {
    ASSERT_EQ(shownEmojiButtons().size(), 1u) << "one emoji button at a time";
    // Read before the tap, since a send can move currentEmojiId on to another emoji.
    const std::string tag = std::to_string(calls().currentEmojiId);
    tapUi(shownEmojiButtons()[0]);

    const auto sent = sentCopies(tag);
    ASSERT_EQ(sent.size(), 1u);
    toy::Transform& emoji = sent[0]->transform();
    const toy::Vec3 spawn = object("EmojiSpawn").transform().position();
    // A copy may start up to 2.5 to either side of the spawn point; 0.1 is slack.
    EXPECT_NEAR(emoji.position().x, spawn.x, 2.5f + 0.1f);
    EXPECT_LT(emoji.localScale().x, 0.3f) << "it grows in from nothing";
    h.stepFor(0.5f);
    // The full size lies between 0.3 and 0.5, so both ends are checked with a small rounding
    // margin.
    EXPECT_GE(emoji.localScale().x, 0.3f - 1e-4f);
    EXPECT_LE(emoji.localScale().x, 0.5f + 1e-4f);
    EXPECT_GT(emoji.position().y, spawn.y + 1) << "it rises";
    EXPECT_NE(emoji.eulerAngles().z, 0) << "it sways";
    h.stepFor(3);
    EXPECT_TRUE(sentCopies(tag).empty()) << "above world height 0 it shrank away into the pool";
    EXPECT_FALSE(sent[0]->getComponent<SpawnEmoji>()->move);
}

TEST_F(VideoCallTest, AnItemButtonSendsItsOwnFloatingItem) {
    tapUi("BtnBalloon");
    tapUi("BtnBubble");
    EXPECT_EQ(sentCopies("5").size(), 1u);
    EXPECT_EQ(sentCopies("8").size(), 1u);
    EXPECT_EQ(calls().countGenEmojies, 2) << "items count towards the emoji change too";
}

TEST_F(VideoCallTest, TheButtonOnShowChangesOnTheThirdOrFourthSendToAnotherEmoji) {
    std::set<int> gaps;
    int sends = 0;
    for (int change = 0; change < 8; ++change) {
        const int before = calls().currentEmojiId;
        const std::string button = shownEmojiButtons().at(0);
        // The cap of 100 ends the loop if the emoji never changes, and the assertion after it then
        // fails.
        while (calls().currentEmojiId == before && sends < 100) {
            tapUi(button);
            ++sends;
        }
        ASSERT_NE(calls().currentEmojiId, before);
        gaps.insert(sends);
        EXPECT_EQ(shownEmojiButtons(),
                  std::vector<std::string>{calls().BtnsEmojis[size_t(calls().currentEmojiId)]->name()});
        sends = 0;
    }
    // Comparing whole sets demands that both gaps turn up within the eight changes and that no
    // other gap does.
    EXPECT_EQ(gaps, (std::set<int>{3, 4}));
}

TEST_F(VideoCallTest, ReactionsChangeEveryTwoToFiveSecondsNeverRepeatingNorMatching) {
    std::vector<float> changes;
    auto entry = calls().MainPrincess->state().getCurrent(0);
    std::string previous = mainReaction();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        h.step();
        ASSERT_NE(mainReaction(), secondaryReaction()) << "at " << h.world().time();
        // A change is seen by a new track entry, not by a new name, so the same reaction started
        // twice in a row would still reach the check below.
        if (calls().MainPrincess->state().getCurrent(0) == entry) continue;
        entry = calls().MainPrincess->state().getCurrent(0);
        EXPECT_NE(mainReaction(), previous);
        previous = mainReaction();
        changes.push_back(h.world().time());
    }
    // 3600 frames make a minute at 60 frames a second, and with waits of at most 5 seconds that
    // gives 60 / 5 = 12 changes.
    ASSERT_GE(changes.size(), 12u);
    for (size_t i = 1; i < changes.size(); ++i) {
        // Changes are noticed at frame ends, so a measured gap can be off by one frame either way.
        EXPECT_GE(changes[i] - changes[i - 1], 2 - h.frameStep());
        EXPECT_LE(changes[i] - changes[i - 1], 5 + h.frameStep());
    }
}

TEST_F(VideoCallTest, DancesAndWavesBringVoicesTheMainOnesTwiceTheIdlePoseNone) {
    const auto& names = calls().PrincessAnimations;
    Helpers::AudioManager& sounds = get<Helpers::AudioManager>("Sounds");
    std::set<std::string> mainSeen;
    for (int i = 0; i < 150; ++i) {
        const int before = voices();
        // No frame runs between the two voice counts, so the difference comes from this call and
        // not from the controller's own timer.
        calls().ChangeReaction();
        const std::string r = mainReaction(), s = secondaryReaction();
        // A main reaction other than idle adds 2. The secondary one adds 1 if a clip bears its
        // name and 1 more if it is not idle: main idle with a secondary dance that has a clip
        // gives 0 + 1 + 1 = 2.
        const int expected =
            (r == "idle" ? 0 : 2) + (sounds.clipsDictionary.contains(s) ? 1 : 0) + (s == "idle" ? 0 : 1);
        EXPECT_EQ(voices() - before, expected) << r << " / " << s;
        EXPECT_EQ(names[size_t(*Calls::prevReaction)], r);
        mainSeen.insert(r);
        h.stepFor(1.5f);  // the voices end
    }
    EXPECT_EQ(mainSeen.size(), names.size()) << "every reaction came up";
    EXPECT_EQ(h.log().count("Error clip no encontrado", toy::LogLevel::Warning), 0)
        << "every voice named is one of the scene's clips";
}

TEST_F(VideoCallTest, EachVisitStartsWithAnotherFriendReactionAndEmojiThanTheLastVisitEnded) {
    std::set<int> friends;
    for (int v = 0; v < 8; ++v) {
        // These are the values the last visit ended with; visit() overwrites them.
        const int lastFriend = *Calls::PrevPrincess, lastReaction = *Calls::prevReaction,
                  lastEmoji = *Calls::prevEmoji;
        visit();
        EXPECT_NE(*Calls::PrevPrincess, lastFriend);
        EXPECT_NE(*Calls::prevReaction, lastReaction);
        EXPECT_NE(*Calls::prevEmoji, lastEmoji);
        int activeFriends = 0;
        for (const auto& candidate : calls().SecundariesPrincess)
            activeFriends += candidate->object().activeSelf();
        EXPECT_EQ(activeFriends, 1);
        EXPECT_EQ(calls().currenSecundary.get(),
                  calls().SecundariesPrincess[size_t(*Calls::PrevPrincess)].get());
        friends.insert(*Calls::PrevPrincess);
        // Waits last 2 to 5 seconds, so in some visits the reaction moves on before the next load,
        // and the comparison is with the latest one, not the first.
        h.stepFor(3);
    }
    EXPECT_EQ(friends.size(), calls().SecundariesPrincess.size()) << "every friend calls in turn";
}

TEST_F(VideoCallTest, NoFreeCopyOrAnUnknownTagSendsNothingAndLeavesTheCounter) {
    // With growth off, the pool can hand out just the copies it already holds.
    pool().CanSpawnNews = false;
    const size_t copies = pool().poolDictionary.at("6").size();
    // All sends happen within one frame, so no copy can return to the pool before it is used up.
    for (size_t i = 0; i < copies; ++i) calls().SpawnParticle(6);
    ASSERT_EQ(sentCopies("6").size(), copies);
    // Taken after the pool is drained, because those successful sends moved the counter and
    // perhaps the emoji.
    const int count = calls().countGenEmojies, emoji = calls().currentEmojiId;
    calls().SpawnParticle(6);
    calls().SpawnParticle(42);
    EXPECT_EQ(calls().countGenEmojies, count);
    EXPECT_EQ(calls().currentEmojiId, emoji);
    EXPECT_EQ(h.log().count("Error pooling no contine42", toy::LogLevel::Error), 1);
}

TEST_F(VideoCallTest, AnObjectSentAboveHeightZeroStartsItsRemovalInItsFirstFrame) {
    object("EmojiSpawn").transform().setPosition({0, 2, 0});
    calls().SpawnParticle(7);
    SpawnEmoji& item = *sentCopies("7").at(0)->getComponent<SpawnEmoji>();
    // The flag means removal is still to come; it drops once the first frame has started the
    // shrinking.
    EXPECT_TRUE(item.canDestroy);
    h.step();
    EXPECT_FALSE(item.canDestroy);
    // Shrinking takes about half a second: the item is still active after 0.45 seconds and gone
    // after 0.55.
    h.stepFor(0.45f);
    EXPECT_TRUE(item.object().activeSelf()) << "it rises on while it shrinks away";
    h.stepFor(0.1f);
    EXPECT_FALSE(item.object().activeSelf());
}

TEST_F(VideoCallTest, DisablingTheControllerEndsTheReactionsAfterOneMoreChange) {
    calls().setEnabled(false);
    auto entry = calls().MainPrincess->state().getCurrent(0);
    int changes = 0;
    // Fifteen seconds cover three of the longest waits, so reactions that kept going would show at
    // least three changes.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        h.step();
        if (calls().MainPrincess->state().getCurrent(0) != entry) ++changes;
        entry = calls().MainPrincess->state().getCurrent(0);
    }
    EXPECT_EQ(changes, 1) << "the wait that had begun ends in one more change";
}

}  // namespace
}  // namespace calls_test
