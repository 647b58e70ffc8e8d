/*
 * Drives a text field through taps, typed text and key presses, checking its value, its label, its
 * placeholder and the end-of-edit notifications. A tap on the box gives it focus, and text reaches
 * it only while it has focus. Input is queued and then stepped, so the helpers step the world
 * before a test looks at the result.
 */
#include "toy/ui/input_field.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_text.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        Canvas* c = canvas();
        UiImage* box = image("message", c->transform(), {.size = {400, 60}});
        field = box->object().addComponent<InputField>();
        // Anchors from corner to corner with zero offsets make the label fill the box.
        label = element("text", box->transform(), {{0, 0}, {1, 1}, {0, 0}, {0, 0}})->addComponent<UiText>();
        placeholder = element("placeholder", box->transform(), {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
        placeholder->addComponent<UiText>()->setText("Write here");
        field->setTextComponent(label);
        field->setPlaceholder(placeholder);
        // A target centred at (640, 160), clear of the field, for the press that takes the focus
        // away.
        image("elsewhere", c->transform(), {.anchoredPosition = {0, -200}});
        field->onEndEdit.add([this](std::string text) { ended.push_back(text); });
        h.step();
    }
    // The World outlives this fixture's members; its teardown ends the editing.
    void TearDown() override { field->onEndEdit.removeAll(); }
    void type(const std::string& text) {
        world().input().typeText(text);
        h.step();
    }
    void press(int key) {
        world().input().pressKey(key);
        h.step();
    }

    InputField* field = nullptr;
    UiText* label = nullptr;
    SceneObject* placeholder = nullptr;
    // Collects one entry per finished edit, so a repeated notification would also fail the
    // comparisons.
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesIntoTheFocusedField) {
    type("ignored");
    EXPECT_EQ(field->text(), "");
    h.tap({640, 360});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(world().system<UiEvents>().focused(), field);

    type("Hola ");
    type("mamá");
    EXPECT_EQ(field->text(), "Hola mamá");
    EXPECT_EQ(label->text(), "Hola mamá");
    EXPECT_FALSE(placeholder->activeSelf());
    // The last letter, á, takes two bytes in UTF-8; removing just one would leave a broken
    // character.
    press(8);
    EXPECT_EQ(field->text(), "Hola mam") << "backspace takes off a whole character";
    type("a\x01!");
    EXPECT_EQ(field->text(), "Hola mama!") << "control characters are dropped";

    press(13);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Hola mama!"});
    type("more");
    EXPECT_EQ(field->text(), "Hola mama!");

    // The code reads the value and clears it.
    field->clear();
    // Checked without a step: clearing updates the label and placeholder at once.
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(placeholder->activeSelf());
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditing) {
    h.tap({640, 360});
    type("hi");
    h.tap({640, 160});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"hi"});
    EXPECT_EQ(world().system<UiEvents>().focused(), nullptr);
    // The caret shows only while focused.
    EXPECT_FALSE(label->caretVisible());
}

TEST_F(InputFieldTest, LimitsAndLines) {
    field->setCharacterLimit(5);
    h.tap({640, 360});
    type("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    press(8);
    field->setMultiLine(true);
    // In a multi-line field this key adds a line break instead of ending the edit. The break
    // counts towards the limit: "abcd" plus "\n" makes five, so "xy" is refused.
    press(13);
    type("xy");
    EXPECT_EQ(field->text(), "abcd\n");
    EXPECT_TRUE(field->isFocused());
}

}  // namespace
}  // namespace toy::test
