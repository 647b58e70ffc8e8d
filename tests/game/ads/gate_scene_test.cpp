// The gate example played on screen: a grown-up reads the words and taps the keys, a child
// taps wrong keys or the close button; and gates built from too little content.
#include <map>

#include "ads/guarded_action.h"
#include "gate_fixture.h"
#include "toy/audio/audio_source.h"

namespace gate_test {
namespace {

using GateSceneTest = GateTest;

// Plays the whole path by touch: the words on the labels are turned back into digits, and those
// digits are tapped as keys.
TEST_F(GateSceneTest, AGrownUpReadsTheWordsInEachLanguageAndTheCornerOpens) {
    struct Case {
        int language;
        std::vector<std::string> words;  // 0 to 8
    };
    // A word's place in its list is its digit, so "cinco" at index 5 means key 5.
    const Case cases[] = {
        {Model::MultilanguageManager::ENG,
         {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight"}},
        {Model::MultilanguageManager::SPA,
         {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho"}},
        {Model::MultilanguageManager::POR,
         {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched while the gate is shut, so the opening that follows fills the
        // labels in it.
        language(c.language);
        tap("GrownUpButton");
        ASSERT_TRUE(gate().isOpen());
        ASSERT_TRUE(active("ParentalGate"));
        h.stepFor(0.5f);

        const std::vector<std::string> shown = question();
        ASSERT_EQ(shown.size(), 3u);
        std::vector<int> digits;
        for (size_t i = 0; i < shown.size(); ++i) {
            std::string word = shown[i];
            // The first two labels end in a comma that separates the words, as in "three,"; the
            // third has none.
            if (i < 2) {
                ASSERT_TRUE(word.ends_with(",")) << word;
                word.pop_back();
            }
            const auto found = std::find(c.words.begin(), c.words.end(), word);
            // Stops here on an unknown word, since the end of a nine-word list would otherwise
            // count as digit 9.
            ASSERT_NE(found, c.words.end()) << word;
            digits.push_back(int(found - c.words.begin()));
        }
        // What is shown and what is judged must be the same three numbers in the same order.
        EXPECT_EQ(digits, std::vector<int>(gate().passBlockPanel.begin(), gate().passBlockPanel.begin() + 3));

        for (int digit : digits) tapKey(digit);
        EXPECT_FALSE(gate().isOpen());
        EXPECT_FALSE(active("ParentalGate"));
        EXPECT_TRUE(active("GrownUpCorner"));
        EXPECT_EQ(text("Status"), "Welcome, grown-up!");
        // Shuts the corner again, so the next language starts from a locked screen.
        tap("DoneButton");
        EXPECT_FALSE(active("GrownUpCorner"));
    }
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

TEST_F(GateSceneTest, AChildsWrongKeysOrTheCloseButtonLeaveTheCornerLocked) {
    tap("GrownUpButton");
    h.stepFor(0.5f);
    // Nine is never asked.
    tapKey(9);
    tapKey(9);
    EXPECT_TRUE(active("ParentalGate"));
    EXPECT_EQ(gate().blockPanelAttemps, 1);
    // Of three attempts two are spent, so this wrong key is the last and hides the panel without a
    // tap on the close button.
    tapKey(9);
    EXPECT_FALSE(active("ParentalGate"));
    EXPECT_EQ(text("Status"), "The corner stays locked");

    // Emptied so that the check after the close button cannot pass on the text left by the first
    // round.
    find("Status").getComponent<toy::UiText>()->setText("");
    tap("GrownUpButton");
    // The first round ended with no attempts left; opening again restores all three.
    EXPECT_EQ(gate().blockPanelAttemps, 3);
    h.stepFor(0.5f);
    tap("CloseButton");
    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(active("ParentalGate"));
    EXPECT_EQ(text("Status"), "The corner stays locked");
    EXPECT_FALSE(active("GrownUpCorner"));
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

TEST_F(GateSceneTest, TheCardPopsInAndEachKeyClicks) {
    toy::Transform& card = find("Window").transform();
    tap("GrownUpButton");
    EXPECT_LT(card.localScale().x, 0.9f);
    // The wait is taken from the gate's own duration, with a tenth of a second to spare, so it
    // holds if the duration is tuned.
    h.stepFor(gate().entranceDuration + 0.1f);
    EXPECT_FLOAT_EQ(card.localScale().x, 1);

    toy::AudioSource& keySound = *find("ParentalGate").getComponent<toy::AudioSource>();
    EXPECT_FALSE(keySound.isPlaying());
    // Nine is a wrong answer, so the click does not depend on being right.
    tapKey(9);
    EXPECT_TRUE(keySound.isPlaying());
}

// Builds its objects in code in an empty world, so what a scene would supply is absent until the
// test adds it.
TEST(GateContentTest, AGateWithoutLabelsOrSoundAndAnActionWithoutAGateSaySoAndGoOn) {
    toy::testing::Harness h;
    GuardedAction& action = *h.world().createObject("GrownUpButton")->addComponent<GuardedAction>();
    int unlocked = 0;
    action.onUnlocked.add([&] { ++unlocked; });
    action.Request();
    EXPECT_EQ(h.log().count("no ParentalControl in the scene", toy::LogLevel::Warning), 1);

    Model::ParentalControl& gate =
        *h.world().createObject("BareGate")->addComponent<Model::ParentalControl>();
    EXPECT_EQ(h.log().count("no AudioSource for the key sound", toy::LogLevel::Warning), 1);
    // The same action now finds the gate added since its first request, so the lookup is not
    // settled when the action is created.
    action.Request();
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(h.log().count("no label for number", toy::LogLevel::Warning), 3);
    // Without labels the question is read from the gate itself: the first three shuffled numbers
    // are the right keys in order.
    for (int i = 0; i < 3; ++i) gate.pressKeyUnlockPanel(gate.passBlockPanel[size_t(i)]);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(gate.isOpen());
}

}  // namespace
}  // namespace gate_test
