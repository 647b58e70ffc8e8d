// The gate's rules: answering, resets, attempts, colours, secret sequences, closing.
#include "ads/parental_control.h"

#include <set>

#include "gate_fixture.h"
#include "shell/tools.h"

namespace gate_test {
namespace {

using Model::SecretAction;

const toy::Color kYellow = Helpers::Tools::hexToColor("#FFD83A");
const toy::Color kWhite = Helpers::Tools::hexToColor("#FFFFFF");

// Counts how often the gate reports an unlock or a close. The base SetUp must run first, because
// it loads the scene in which the gate is found.
class ParentalControlTest : public GateTest {
protected:
    int unlocks = 0, closes = 0;

    void SetUp() override {
        GateTest::SetUp();
        gate().addCompleteCallback([this] { ++unlocks; });
        gate().addCloseCallback([this] { ++closes; });
    }
    // Calls the gate directly instead of tapping, so keys can arrive in one frame and even after
    // the panel is hidden.
    void press(const std::vector<int>& keys) {
        for (int key : keys) gate().pressKeyUnlockPanel(key);
    }
};

// A right key moves on to the next number; a wrong one costs an attempt and goes back to the first
// number. With 3, 4, 3, 5, 1 the 4 leaves two attempts and nothing answered, then 3, 5, 1 unlocks.
// With 5, 1, 3 two attempts go and the final 3 counts as the first answer.
TEST_F(ParentalControlTest, TheQuestionIsAnsweredInOrderAndAWrongKeyStartsItOver) {
    struct Case {
        std::vector<int> keys;
        int answered, attempts;
        bool open;
        int unlocks, closes;
    };
    // The question is three, five, one.
    const Case cases[] = {
        {{3, 5, 1}, 3, 3, false, 1, 0},
        {{3, 5}, 2, 3, true, 0, 0},
        {{3, 4}, 0, 2, true, 0, 0},
        {{3, 4, 3, 5, 1}, 3, 2, false, 1, 0},
        {{5, 1, 3}, 1, 1, true, 0, 0},
        {{3, 5, 5, 3, 5, 1}, 3, 2, false, 1, 0},
        {{9, 9}, 0, 1, true, 0, 0},
        {{7, 8, 9}, 0, 0, false, 0, 1},
        {{3, 5, 0, 3, 0, 3, 5, 8}, 0, 0, false, 0, 1},
        {{0, 1, 3, 5, 1}, 3, 1, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        // The cases share one gate and its callbacks, so the counters are cleared here while the
        // opening resets the gate's own state.
        unlocks = closes = 0;
        openWithQuestion({3, 5, 1});
        press(c.keys);
        EXPECT_EQ(gate().indexNumberPass, c.answered);
        EXPECT_EQ(gate().blockPanelAttemps, c.attempts);
        EXPECT_EQ(gate().isOpen(), c.open);
        EXPECT_EQ(gate().object().activeSelf(), c.open);
        EXPECT_EQ(unlocks, c.unlocks);
        EXPECT_EQ(closes, c.closes);
        // The gate records keys one higher than pressed, wrong ones included: 3, 5, 1 is kept as
        // 4, 6, 2.
        std::vector<int> typed;
        for (int key : c.keys) typed.push_back(key + 1);
        EXPECT_EQ(gate().pass, typed);
    }
}

TEST_F(ParentalControlTest, AnsweredNumbersTurnYellowAndAWrongKeyWhitensThemAll) {
    openWithQuestion({3, 5, 1});
    auto colours = [&] {
        std::vector<toy::Color> shown;
        for (const auto& label : gate().modalLockPassTexts) shown.push_back(label->color());
        return shown;
    };
    EXPECT_EQ(colours(), (std::vector{kWhite, kWhite, kWhite}));
    press({3, 5});
    EXPECT_EQ(colours(), (std::vector{kYellow, kYellow, kWhite}));
    // The number due is 1, so 4 is wrong and the two yellow labels lose their colour too.
    press({4});
    EXPECT_EQ(colours(), (std::vector{kWhite, kWhite, kWhite}));
    press({3});
    EXPECT_EQ(colours(), (std::vector{kYellow, kWhite, kWhite}));
    // A new opening starts white again.
    openWithQuestion({2, 6, 7});
    EXPECT_EQ(colours(), (std::vector{kWhite, kWhite, kWhite}));
}

TEST_F(ParentalControlTest, EachOpeningShufflesTheDigitsZeroToEightAndAsksTheFirstThree) {
    std::set<std::vector<int>> questions;
    gate().openSound.clear();  // 300 openings in one frame would fill the mixer
    for (int i = 0; i < 300; ++i) {
        gate().openUnlockPanel();
        // Sorts a copy, because the order in the gate is the question itself.
        std::vector<int> sorted = gate().passBlockPanel;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, Helpers::Tools::GenerateConsecutiveNumbers(0, 9));
        // Three of nine digits in order give 9 x 8 x 7 = 504 questions, and 300 fair draws hit
        // about 226 different ones on average.
        questions.insert({gate().passBlockPanel.begin(), gate().passBlockPanel.begin() + 3});
        EXPECT_EQ(gate().blockPanelAttemps, ParentalControl::ATTEMPTS);
        EXPECT_TRUE(gate().pass.empty());
        // Also leaves a typed key and a spent attempt behind, so the next round proves that
        // opening clears both.
        gate().pressKeyUnlockPanel(9);  // never right
        EXPECT_EQ(gate().indexNumberPass, 0);
    }
    // 504 possible questions: 300 openings ask many different ones.
    EXPECT_GT(questions.size(), 200u);
}

// Sequences are written in the recorded form, one above the key: 1 to 7 stands for keys 0 to 6.
// The two share their first six entries, so the seventh key alone decides which one fires.
TEST_F(ParentalControlTest, ASecretSequenceFiresOnItsSeventhKeyAndHoldsTheGateOpenMeanwhile) {
    int fired = 0, other = 0;
    gate().addSecretAction(SecretAction({1, 2, 3, 4, 5, 6, 7}, [&] { ++fired; }));
    gate().addSecretAction(SecretAction({1, 2, 3, 4, 5, 6, 9}, [&] { ++other; }));
    openWithQuestion({3, 5, 1});
    // Keys 0, 1, 2 are wrong answers: the attempts run out, but the sequence holds the gate.
    for (int key : {0, 1, 2, 3, 4, 5}) {
        gate().pressKeyUnlockPanel(key);
        EXPECT_TRUE(gate().isOpen()) << key;
    }
    // Key 3 is the right first answer and costs nothing, while 0, 1, 2, 4 and 5 are wrong: 3 - 5 =
    // -2.
    EXPECT_EQ(gate().blockPanelAttemps, -2);
    EXPECT_EQ(fired, 0);
    // The seventh key completes the second sequence; it is judged too: wrong, with no
    // attempts left, so the gate closes now.
    gate().pressKeyUnlockPanel(8);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(closes, 1);

    // The completing key can also be the last right answer.
    gate().addSecretAction(SecretAction({1, 1, 1, 1, 4, 6, 2}, [&] { ++fired; }));
    openWithQuestion({3, 5, 1});
    // Recorded as 1, 1, 1, 1, 4, 6. The four zeros bring the attempts to -1, yet the sequence
    // keeps the gate open and 3 and 5 still count as answers.
    press({0, 0, 0, 0, 3, 5});
    EXPECT_TRUE(gate().isOpen());
    gate().pressKeyUnlockPanel(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ParentalControlTest, KeysThatLeaveEverySequenceEndSecretCheckingUntilTheNextOpening) {
    int fired = 0;
    gate().addSecretAction(SecretAction({1, 2, 3, 4, 5, 6, 7}, [&] { ++fired; }));
    openWithQuestion({3, 5, 1});
    // Key 0 is recorded as 1 and fits; key 8 is recorded as 9 where the sequence wants 2.
    press({0, 8});  // the second key leaves the sequence
    EXPECT_FALSE(gate().waitToSecretKey);
    press({2});  // the third wrong key closes the gate as usual
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(closes, 1);

    openWithQuestion({3, 5, 1});
    EXPECT_TRUE(gate().waitToSecretKey);
    // The first three keys are wrong answers, so reaching the seventh shows that the new opening
    // turned secret checking back on.
    press({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(fired, 1);
}

TEST_F(ParentalControlTest, ASecretSequenceOfAnotherLengthIsRefused) {
    int fired = 0;
    gate().addSecretAction(SecretAction({1, 2, 3}, [&] { ++fired; }));
    EXPECT_EQ(h.log().count("a secret sequence needs 7 keys, not 3", toy::LogLevel::Warning), 1);
    EXPECT_TRUE(gate().secretActions.empty());
    openWithQuestion({3, 5, 1});
    // These keys would match the refused sequence; as it was not kept, they are just three wrong
    // answers that close the gate.
    press({0, 1, 2});
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(fired, 0);
}

TEST_F(ParentalControlTest, CloseCallsTheCloseCallbackAndLeavesThePanelToItsButton) {
    openWithQuestion({3, 5, 1});
    EXPECT_TRUE(gate().isOpen());
    // Ends the question but leaves the object switched on, unlike running out of attempts, which
    // hides it as well.
    gate().closeUnlockPanel();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(gate().object().activeSelf());
    // A key pressed on the panel that is still showing must not unlock a cancelled gate.
    press({3, 5, 1});
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(h.log().count("pressed while the gate is closed", toy::LogLevel::Warning), 3);
}

TEST_F(ParentalControlTest, ALatePressAfterTheUnlockIsIgnored) {
    openWithQuestion({3, 5, 1});
    press({3, 5, 1});
    ASSERT_EQ(unlocks, 1);
    // Enough wrong keys to use up the attempts if they were still judged; the close count and the
    // answered count must not move.
    press({0, 2, 4, 6, 7, 8, 3, 5});
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(gate().indexNumberPass, 3);
}

TEST_F(ParentalControlTest, ACallbackMayOpenTheGateAgain) {
    int asked = 0;
    // Takes the place of the counter set in SetUp. The guard reopens the gate on the first unlock
    // and not on later ones.
    gate().addCompleteCallback([&] {
        if (++asked == 1) gate().openUnlockPanel();
    });
    openWithQuestion({3, 5, 1});
    press({3, 5, 1});
    EXPECT_EQ(asked, 1);
    // The reopening happens inside the last key press, so nothing that press does after the
    // callback may shut or hide the gate again.
    EXPECT_TRUE(gate().isOpen());
    EXPECT_TRUE(gate().object().activeSelf());
    EXPECT_EQ(gate().indexNumberPass, 0);
    // The callbacks are single: a later one replaces the earlier, even from inside it.
    gate().addCloseCallback([&] { gate().addCloseCallback([&] { closes += 10; }); });
    // This close runs the outer callback, which just installs the inner one; the close after the
    // reopening runs that and adds 10. SetUp's counter is replaced, so the total is exactly 10.
    press({9, 9, 9});
    gate().openUnlockPanel();
    press({9, 9, 9});
    EXPECT_EQ(closes, 10);
}

}  // namespace
}  // namespace gate_test
