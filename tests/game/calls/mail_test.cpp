/*
 * Plays the mailbox scene as a child would, by tapping mails, typing and sending, and in places
 * calls the controllers directly to reach states that taps would hit only by luck. MailController
 * draws the phrases, names and senders of the mails. ChatsController shows messages with bubbles
 * borrowed from a pool, counts them in `lista` and closes `canSendMessage` while older bubbles
 * move up. Because the draws are random, tests read the drawn orders first or accept any valid
 * phrase. Most waits are timed against the bubbles' movement and the delay before a reply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calls_fixture.h"
#include "minigames/calls/chats_controller.h"
#include "minigames/calls/mail_controller.h"
#include "minigames/calls/mail_text.h"
#include "minigames/calls/message.h"
#include "toy/audio/audio_system.h"
#include "toy/storage/preferences.h"

namespace calls_test {
namespace {

// Each test gets its own harness with the scene freshly loaded, so chats, pools and shuffles do
// not leak from one test into the next.
class MailTest : public ::testing::Test, public CallsFixture {
protected:
    MailTest() {
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(h.loadScene("MgMail"));
        h.step();
    }
    MailController& mail() { return get<MailController>("MailController"); }
    ChatsController& chats() { return get<ChatsController>("Canvas/Chat"); }

    // The bubbles a child sees, oldest first (top of the chat first), with their side.
    struct Bubble {
        std::string subject, content;
        bool left;
        // Used for identity alone: two bubbles have the same avatar when they point to the same
        // sprite object.
        const toy::Sprite* avatar;
    };
    // Collects the active copies from both pools and orders them by height, as neither pool knows
    // the order across the two sides. The local `shown` hides the fixture's method of that name
    // here.
    std::vector<Bubble> bubbles() {
        std::vector<std::pair<float, Bubble>> shown;
        for (const char* tag : {"messageLeft", "messageRight"})
            for (const auto& copy : chats().pooling->poolDictionary.at(tag))
                if (copy->activeInHierarchy()) {
                    const Message& m = *copy->getComponent<Message>();
                    shown.push_back(
                        {-copy->transform().position().y,
                         {m.textSubject->text(), m.textContent->text(), tag == std::string("messageLeft"),
                          m.spriteRendererAvatar->sprite().get()}});
                }
        // Heights are stored negated, so y = 5 and y = 2 become -5 and -2 and the higher bubble
        // sorts first. The comparison uses the height alone, as Bubble has no order of its own.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Bubble> out;
        for (auto& [y, b] : shown) out.push_back(b);
        return out;
    }
    // What a bubble shows of a whole text, as one line of words.
    static std::string shownText(const Bubble& b) {
        // The content keeps a space after its last word, and an empty content leaves the joining
        // space at the end. Both are trimmed so that the result can be compared with normalized().
        // That holds for texts whose first line was not cut inside a word.
        std::string all = b.subject + " " + b.content;
        while (!all.empty() && all.back() == ' ') all.pop_back();
        return all;
    }
    // The tap comes first, to give the field the focus that typed text goes to.
    void type(const std::string& text) {
        tapUi("MessageField");
        h.world().input().typeText(text);
        h.step();
    }
    const toy::Sprite* avatar(int id) { return mail().spritesAvatars.at(size_t(id)).get(); }
    int voices() { return h.world().system<toy::AudioSystem>().mixer().aliveVoices(); }
};

// Joins the words with single spaces and leaves none at the end, which makes a source phrase
// comparable with what shownText() returns.
std::string normalized(const std::string& text) {
    std::string out;
    for (const auto& w : MailText::SplitWords(text)) out += (out.empty() ? "" : " ") + w;
    return out;
}

TEST_F(MailTest, OpeningAMailShowsHerMailThenTheChildsMessageGetsAReply) {
    // The mail's phrase and sender are noted before the tap, from slot 0 of the drawn orders, so
    // the chat can be compared with what the mailbox listed.
    const std::string mailText = MailController::phrases[size_t(mail().randomOrderPhrases[0])];
    const int sender = mail().spritesMessageAvatars[0];
    tapUi("Mail0");
    EXPECT_FALSE(shown("MainScreen"));
    EXPECT_TRUE(shown("Chat"));
    EXPECT_EQ(get<toy::UiText>("Chat/Header/DestName").text(),
              MailController::usernames[size_t(mail().randomOrderNames[0])]);
    // Time for her mail to grow into the chat; a send made earlier would have to wait for it.
    h.stepFor(1.3f);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(shownText(bubbles()[0]), normalized(mailText)) << "her mail is her first message";
    EXPECT_TRUE(bubbles()[0].left);
    EXPECT_EQ(bubbles()[0].avatar, avatar(sender));

    type("Hello princess, I like your crown");
    const int before = voices();
    tapUi("SendBtn");
    EXPECT_GT(voices(), before) << "the send sound";
    EXPECT_EQ(get<toy::InputField>("MessageField").text(), "") << "the field is emptied";
    h.stepFor(0.8f);
    ASSERT_EQ(bubbles().size(), 2u);
    // "Hello princess," is exactly 15 characters, the most a first line holds, so it stays whole.
    EXPECT_EQ(bubbles()[1].subject, "Hello princess,");
    EXPECT_EQ(bubbles()[1].content, "I like your crown ");
    EXPECT_FALSE(bubbles()[1].left);
    EXPECT_EQ(bubbles()[1].avatar, avatar(0)) << "the child's own avatar";

    // The reply had not come 0.8 s after the send and must be there 1.5 s later.
    h.stepFor(1.5f);
    ASSERT_EQ(bubbles().size(), 3u) << "the princess answered";
    const Bubble reply = bubbles()[2];
    EXPECT_TRUE(reply.left);
    EXPECT_EQ(reply.avatar, avatar(sender));
    const auto& phrases = MailController::phrases;
    // The reply is drawn at random, so any phrase from the list will do.
    EXPECT_TRUE(std::any_of(phrases.begin(), phrases.end(), [&](const std::string& p) {
        return normalized(p) == shownText(reply);
    })) << shownText(reply);
}

// A quick child sends before her mail has grown into the chat: the send waits for it, so
// no bubble lands on the mail's row, hidden under it.
TEST_F(MailTest, ASendRightAfterOpeningAMailNeverHidesABubbleUnderIt) {
    tapUi("Mail0");
    // Much shorter than the 1.3 s the opening test allows, so her mail is still arriving when the
    // child types.
    h.stepFor(0.2f);
    type("Hi");
    tapUi("SendBtn");
    h.stepFor(0.6f);
    tapUi("SendBtn");
    h.stepFor(3.0f);
    std::vector<float> rows;
    for (const char* tag : {"messageLeft", "messageRight"})
        for (const auto& copy : chats().pooling->poolDictionary.at(tag))
            if (copy->activeInHierarchy()) rows.push_back(copy->transform().position().y);
    ASSERT_GE(rows.size(), 1u);
    std::sort(rows.begin(), rows.end());
    // Rows settle 2.7 apart, so a gap of 1.0 or less means that two bubbles share a row. Sorting
    // first makes it enough to compare neighbours.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i] - rows[i - 1], 1.0f) << "two bubbles on one row";
    EXPECT_TRUE(bubbles()[0].left) << "her mail stays the first message";
}

TEST_F(MailTest, AtMostThreeBubblesStayTheOldestGoesBackToThePool) {
    chats().object().setActive(true);
    h.step();
    for (const char* text : {"one", "two", "three", "four", "five"}) {
        chats().CreateMessage(text, 1, true);
        // Lets the move caused by this message finish before the next one is made.
        h.stepFor(0.8f);
    }
    const auto shownNow = bubbles();
    ASSERT_EQ(shownNow.size(), 3u);
    // Five were sent and three stay, so "one" and "two" are gone and the top bubble is "three".
    EXPECT_EQ(shownNow[0].subject, "three");
    EXPECT_EQ(shownNow[2].subject, "five");
    EXPECT_EQ(chats().messagesParent->childCount(), 3);
    EXPECT_EQ(chats().lista, 3);
    const auto& children = chats().messagesParent->children();
    // The first child is the newest and lowest bubble. The third has been pushed up twice since it
    // appeared, so it sits two moves higher.
    EXPECT_NEAR(children[0]->position().y + 2 * ChatsController::kMoveUp, children[2]->position().y, 1e-3f)
        << "newest first, each 2.7 above the one after it";
}

TEST_F(MailTest, ReadMailsGoTheRestCloseRanksAndTheLastOneLeavesTheNoMailsSign) {
    // A mixed order, so that mails go from the middle, the front and the end of the list.
    const int order[] = {2, 0, 4, 1, 3};
    for (size_t read = 0; read < 5; ++read) {
        tapUi("Mail" + std::to_string(order[read]));
        h.stepFor(1);
        tapUi("Chat/Header/BackBtn");
        EXPECT_FALSE(shown("Chat"));
        EXPECT_TRUE(shown("MainScreen"));
        EXPECT_FALSE(shown("Mail" + std::to_string(order[read])));
        // Counts the mails still shown, which is also the slot the next one must fill. After mail
        // 2 is read, mails 0, 1, 3 and 4 belong in slots 0 to 3, so mail 3 moves from Slot3 to
        // Slot2.
        size_t slot = 0;
        for (int j = 0; j < 5; ++j) {
            if (!shown("Mail" + std::to_string(j))) continue;
            // Compared exactly, right after the tap on the back button, so the mails must already
            // be in their places by then.
            EXPECT_EQ(object("Mail" + std::to_string(j)).transform().position(),
                      object("Slot" + std::to_string(slot)).transform().position())
                << "mail " << j << " after " << read + 1 << " read";
            ++slot;
        }
        EXPECT_EQ(slot, 4 - read);
        // The sign may appear after the fifth mail and no sooner.
        EXPECT_EQ(shown("NoMailsSign"), read == 4);
    }
}

// The sides are swapped compared with an opened mail: here the child writes on the left and the
// princess answers on the right.
TEST_F(MailTest, ANewChatWithAChosenPrincessPutsTheChildOnTheLeft) {
    tapUi("NewMessageBtn");
    EXPECT_TRUE(shown("AvatarsScreen"));
    EXPECT_FALSE(shown("MainScreen"));
    tapUi("AvatarsScreen/BackBtn");
    EXPECT_TRUE(shown("MainScreen"));
    tapUi("NewMessageBtn");
    tapUi("Avatar6");
    EXPECT_FALSE(shown("AvatarsScreen"));
    h.stepFor(1);
    EXPECT_TRUE(bubbles().empty()) << "no first message";
    const std::string title = get<toy::UiText>("Chat/Header/DestName").text();
    // The name is drawn at random, so the test only asks that it comes from the list.
    EXPECT_NE(std::find(MailController::usernames.begin(), MailController::usernames.end(), title),
              MailController::usernames.end());

    tapUi("SendBtn");  // nothing typed: an empty bubble, which still gets its reply
    h.stepFor(2.9f);
    const auto shownNow = bubbles();
    ASSERT_EQ(shownNow.size(), 2u);
    EXPECT_TRUE(shownNow[0].left);
    EXPECT_EQ(shownNow[0].subject + shownNow[0].content, "");
    EXPECT_FALSE(shownNow[1].left);
    EXPECT_EQ(shownNow[1].avatar, avatar(6));
}

TEST_F(MailTest, TheChildsOwnAvatarNeverSendsAMailAndNoAvatarSendsTwo) {
    for (int child = 0; child < int(mail().spritesAvatars.size()); ++child) {
        // The preference is set before the rebuild, because the mailbox has to leave out the
        // avatar chosen there.
        h.world().prefs().setInt("AvatarId", child);
        for (int build = 0; build < 10; ++build) {
            // Called directly to draw a new mailbox without loading the scene again. Ten builds
            // for each avatar give a random clash several chances to show.
            mail().onCreate();
            const auto& senders = mail().spritesMessageAvatars;
            // A set drops duplicates, so equal sizes mean that no sender appears twice.
            EXPECT_EQ(std::set<int>(senders.begin(), senders.end()).size(), senders.size());
            EXPECT_EQ(std::count(senders.begin(), senders.end(), child), 0) << "child " << child;
            for (size_t j = 0; j < senders.size(); ++j)
                EXPECT_EQ(mail().spriteRenderersMainAvatars[j]->sprite().get(), avatar(senders[j]));
        }
    }
}

TEST_F(MailTest, SubjectsAreTheFirstTwoWordsAndPreviewsAreCutAfterThirtyCharacters) {
    struct Case {
        int phrase;
        const char* subject;
        const char* preview;
    };
    // The limit counts the space after the last word. "to bring your lunch to school" is 29
    // characters and 30 with its space, so it is shown whole, while a longer text keeps 30
    // characters and gets three dots.
    const Case cases[] = {
        {0, "Don't forget", "to practice your piano for the..."},
        {8, "Remember to", "brush your teeth before bedtim..."},  // 32 characters with the last space
        {7, "Don't forget", "to bring your lunch to school "},    // exactly 30: whole
        {4, "Happy birthday!", "hope you have a great day "},
    };
    std::set<int> checked;
    // A build shows just the phrases it happened to draw, so the mailbox is rebuilt until all the
    // cases have turned up, at most 300 times.
    for (int build = 0; build < 300 && checked.size() < std::size(cases); ++build) {
        mail().onCreate();
        for (size_t j = 0; j < mail().textsSubjetcs.size(); ++j)
            for (const Case& c : cases)
                if (mail().randomOrderPhrases[j] == c.phrase) {
                    EXPECT_EQ(mail().textsSubjetcs[j]->text(), c.subject);
                    EXPECT_EQ(mail().textsContents[j]->text(), c.preview);
                    checked.insert(c.phrase);
                }
    }
    // Without this a case that was never drawn would pass unchecked.
    EXPECT_EQ(checked.size(), std::size(cases));
}

TEST_F(MailTest, ABubblesFirstLineKeepsTwoWordsAndAtMostFifteenCharacters) {
    struct Case {
        const char* text;
        const char* firstLine;
        const char* rest;
    };
    const Case cases[] = {
        {"Hello", "Hello", ""},
        {"Hi there my friend", "Hi there", "my friend "},
        {"abcdefg hijklmn opq", "abcdefg hijklmn", "opq "},  // exactly 15 stays whole
        {"Supercalifragilistic is fun", "Supercalifragil", "istic isfun "},
        {"  lots   of\tspace  ", "lots of", "space "},
        {"", "", ""},
        {"\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a",
         "\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1a\u00f1",
         "a\u00f1a\u00f1a"},  // characters, not bytes
    };
    chats().object().setActive(true);
    h.step();
    for (const Case& c : cases) {
        chats().CreateMessage(c.text, 2, false);
        const Message& bubble =
            *chats().pooling->poolDictionary.at("messageRight")[0]->getComponent<Message>();
        EXPECT_EQ(bubble.textSubject->text(), c.firstLine) << c.text;
        EXPECT_EQ(bubble.textContent->text(), c.rest) << c.text;
        // Clears the chat so that the first copy in the pool is free again, since each case reads
        // its result from index 0.
        chats().ResetChat();
        chats().object().setActive(true);
    }
}

TEST_F(MailTest, RepliesUseEveryPhraseOnceBeforeANewShuffle) {
    // The order 0, 1, 2 and so on, which the chat must hold until its first reply.
    std::vector<int> unshuffled(MailController::phrases.size());
    for (size_t i = 0; i < unshuffled.size(); ++i) unshuffled[i] = int(i);
    chats().object().setActive(true);
    ASSERT_EQ(chats().randomOrderPhrases, unshuffled);
    std::multiset<std::string> used;
    for (size_t i = 0; i < MailController::phrases.size(); ++i) used.insert(chats().GetRandomPhrase());
    EXPECT_NE(chats().randomOrderPhrases, unshuffled) << "the first reply shuffles";
    // Compared as multisets, so a phrase given twice in place of another would show.
    EXPECT_EQ(used,
              std::multiset<std::string>(MailController::phrases.begin(), MailController::phrases.end()));
    const auto order = chats().randomOrderPhrases;
    chats().GetRandomPhrase();
    // The counter is the position of the phrase just given, so 0 means the first one of the new
    // order.
    EXPECT_EQ(chats().phraseCounter, 0) << "the thirty-first starts again";
    EXPECT_NE(chats().randomOrderPhrases, order);
}

TEST_F(MailTest, WhileBubblesMoveSendingIsIgnoredAndADueReplyIsDropped) {
    tapUi("NewMessageBtn");
    tapUi("Avatar5");
    h.step();
    chats().Send();
    // Called twice with no step between, because the first bubble has nothing to push and leaves
    // sending open.
    chats().Send();  // the second pushes the first up: a move begins
    ASSERT_FALSE(chats().canSendMessage);
    // No step runs between the two counts, so no voice can end meanwhile and cover up a new one.
    const int voicesBefore = voices();
    chats().Send();
    chats().Reply();
    EXPECT_EQ(voices(), voicesBefore) << "neither a send nor a notification sound";
    // Long enough for the move to finish, yet shorter than the 0.8 s after which the opening test
    // still sees no reply. The two bubbles are therefore the two sends.
    h.stepFor(0.75f);
    EXPECT_EQ(bubbles().size(), 2u);
    EXPECT_TRUE(chats().canSendMessage);
    chats().Send();
    h.step();
    EXPECT_EQ(bubbles().size(), 3u);
}

TEST_F(MailTest, WithNoFreeBubbleNothingShowsAndTheStackIsLeftAlone) {
    tapUi("NewMessageBtn");
    tapUi("Avatar5");
    h.step();
    chats().Send();  // one bubble shown, so a new one would push it up
    h.stepFor(0.75f);
    ASSERT_EQ(chats().lista, 1);
    ASSERT_TRUE(chats().canSendMessage);
    // Found before the pool is filled up below, since after that the left copies are all active
    // and the real bubble no longer stands out.
    toy::SceneObject* shownBubble = nullptr;
    for (const char* tag : {"messageLeft", "messageRight"})
        for (auto& copy : chats().pooling->poolDictionary.at(tag))
            if (copy->activeInHierarchy()) shownBubble = copy.get();
    ASSERT_NE(shownBubble, nullptr);
    const float shownY = shownBubble->transform().position().y;

    // Forbids the pool to make further copies; with each left copy marked active, the next left
    // message finds none to use.
    chats().pooling->CanSpawnNews = false;
    for (auto& copy : chats().pooling->poolDictionary.at("messageLeft")) copy->setActive(true);
    chats().CreateMessage("Anyone there?", 1, true);
    h.stepFor(0.75f);
    // A message without a bubble must not be counted or push the others, or the stack would keep
    // an empty row.
    EXPECT_EQ(chats().lista, 1);
    EXPECT_TRUE(chats().canSendMessage) << "no push began";
    EXPECT_FLOAT_EQ(shownBubble->transform().position().y, shownY) << "the shown bubble stays where it was";
}

TEST_F(MailTest, AReplyStillOnItsWayWhenTheChildLeavesNeverReachesTheNextChat) {
    tapUi("Mail0");
    h.stepFor(1.3f);
    type("Bye");
    tapUi("SendBtn");
    // Leaves right after the send, while the reply is still pending.
    tapUi("Chat/Header/BackBtn");
    // Longer than a reply takes, so a reply that outlived the chat would come due here, before the
    // next mail is opened.
    h.stepFor(3);
    tapUi("Mail1");
    h.stepFor(2.5f);
    const auto shownNow = bubbles();
    ASSERT_EQ(shownNow.size(), 1u) << "only the second princess's mail";
    // Index 1 is the sender of the second mail, so the one bubble shown is hers and not a late
    // answer from the first princess.
    EXPECT_EQ(shownNow[0].avatar, avatar(mail().spritesMessageAvatars[1]));
    EXPECT_EQ(chats().lista, 1);
}

}  // namespace
}  // namespace calls_test
