/*
 * Checks the parser that turns script text into a list of steps, without running any of them. Good
 * lines are compared field by field with the step they should give. Bad lines must yield no script
 * at all and one exact message with the line's number and text. The last test covers loading from
 * a path, where the error speaks of the file instead of a line.
 */
#include "toy/input/automation_script.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace toy {
namespace {

// Parses text that should hold exactly one step. On failure it records the error and returns a
// default step, so the caller never reads through an empty result and can go on with its other
// lines.
ScriptStep parseOne(const std::string& line) {
    std::string error;
    auto script = AutomationScript::parse(line, error);
    EXPECT_TRUE(script) << line << ": " << error;
    if (!script || script->steps().size() != 1) {
        ADD_FAILURE() << line << " is not one step";
        return {};
    }
    return script->steps()[0];
}

TEST(AutomationScript, ReadsEveryKindOfStep) {
    // The expected step, with zeros and empty strings in the fields that the action does not use.
    struct Case {
        const char* line;
        ScriptAction action;
        int finger, frames;
        float seconds;
        ScriptPoint from, to;
        std::string text;
    };
    // A point is either an object name, stored without its @, or a pair of pixels with an empty
    // name. It therefore takes one word or two, and what follows shifts: "drag 2 1 2 @Pet 0.5" is
    // finger 2, from (1, 2) to Pet, in 0.5 seconds. Quotes allow spaces in names and keep a # from
    // starting a comment.
    const Case cases[] = {
        {"wait 1.5", ScriptAction::Wait, 0, 0, 1.5f, {}, {}, ""},
        {"wait 0", ScriptAction::Wait, 0, 0, 0, {}, {}, ""},
        {"frames 12", ScriptAction::Frames, 0, 12, 0, {}, {}, ""},
        {"tap 10 20.5", ScriptAction::Tap, 0, 0, 0, {"", {10, 20.5f}}, {}, ""},
        {"tap @icon-Mg-Salon", ScriptAction::Tap, 0, 0, 0, {"icon-Mg-Salon"}, {}, ""},
        {"tap @Canvas/Panel/Button", ScriptAction::Tap, 0, 0, 0, {"Canvas/Panel/Button"}, {}, ""},
        {"tap @\"Main Camera\"", ScriptAction::Tap, 0, 0, 0, {"Main Camera"}, {}, ""},
        {"down 1 -5 7", ScriptAction::Down, 1, 0, 0, {"", {-5, 7}}, {}, ""},
        {"move 10 @Pet", ScriptAction::Move, 10, 0, 0, {"Pet"}, {}, ""},
        {"  up 0 3 4   # lifted", ScriptAction::Up, 0, 0, 0, {"", {3, 4}}, {}, ""},
        {"drag 0 @Sponge @Pet 1.0", ScriptAction::Drag, 0, 0, 1, {"Sponge"}, {"Pet"}, ""},
        {"drag 2 1 2 @Pet 0.5", ScriptAction::Drag, 2, 0, 0.5f, {"", {1, 2}}, {"Pet"}, ""},
        {"text \"say \\\"hi\\\" \\\\ # not a comment\"",
         ScriptAction::Text,
         0,
         0,
         0,
         {},
         {},
         "say \"hi\" \\ # not a comment"},
        {"text hello", ScriptAction::Text, 0, 0, 0, {}, {}, "hello"},
        {"screenshot menu.png", ScriptAction::Screenshot, 0, 0, 0, {}, {}, "menu.png"},
        {"dump shots/menu.json", ScriptAction::Dump, 0, 0, 0, {}, {}, "shots/menu.json"},
    };
    for (const Case& c : cases) {
        const ScriptStep step = parseOne(c.line);
        EXPECT_EQ(step.action, c.action) << c.line;
        EXPECT_EQ(step.finger, c.finger) << c.line;
        EXPECT_EQ(step.frames, c.frames) << c.line;
        EXPECT_FLOAT_EQ(step.seconds, c.seconds) << c.line;
        EXPECT_EQ(step.from.object, c.from.object) << c.line;
        EXPECT_EQ(step.from.pixels, c.from.pixels) << c.line;
        EXPECT_EQ(step.to.object, c.to.object) << c.line;
        EXPECT_EQ(step.text, c.text) << c.line;
        EXPECT_EQ(step.line, 1) << c.line;
        // The source is the line as written, with its leading spaces and trailing comment, so that
        // messages can quote what the author of the script sees.
        EXPECT_EQ(step.source, c.line);
    }
}

TEST(AutomationScript, SkipsBlankLinesAndCommentsAndKeepsLineNumbers) {
    std::string error;
    const auto script = AutomationScript::parse("# intro\n\nframes 1\r\n   \n  # note\ntap 1 2\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 2u);
    EXPECT_EQ(script->steps()[0].line, 3);
    EXPECT_EQ(script->steps()[0].source, "frames 1");
    EXPECT_EQ(script->steps()[1].line, 6);
}

TEST(AutomationScript, ABadLineIsOneErrorNamingItsNumberAndText) {
    // Each pair is a line and the reason that follows the common prefix. The words are read from
    // left to right and the first one that does not fit is reported, so "down @Pet" fails on the
    // finger and not on the missing point. In "drag 0 1 2 3 4" the numbers fill the finger and
    // both points, which leaves none for the seconds.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1",
         "unknown step 'jump' (known: wait, frames, tap, down, move, up, drag, text, screenshot, dump, "
         "scene, sheet)"},
        {"wait", "missing a number of seconds"},
        {"wait -1", "seconds are a number of 0 or more, not '-1'"},
        {"wait soon", "seconds are a number of 0 or more, not 'soon'"},
        {"wait nan", "seconds are a number of 0 or more, not 'nan'"},
        {"frames 2.5", "the number of frames is a whole number of 0 or more, not '2.5'"},
        {"tap 10", "a point is X Y in pixels or @NAME, not '10'"},
        {"tap 10 y", "a point is X Y in pixels or @NAME, not '10'"},
        {"tap @", "'@' names no object"},
        {"tap 1 2 3", "unexpected '3' after the step"},
        {"down @Pet", "the finger is a whole number of 0 or more, not '@Pet'"},
        {"down -1 2 3", "the finger is a whole number of 0 or more, not '-1'"},
        {"up 0", "missing a point (X Y or @NAME)"},
        {"drag 0 @A @B", "missing a number of seconds"},
        {"drag 0 1 2 3 4", "missing a number of seconds"},
        {"text", "missing the text to type"},
        {"text \"open", "the quoted text has no closing quote"},
        {"text \"a\" \"b\"", "unexpected 'b' after the step"},
        {"screenshot menu.jpg", "the file name must end in .png"},
        {"screenshot .png", "the file name must end in .png"},
        {"dump ../menu.json", "the file name must stay inside the output folder"},
        {"dump /tmp/menu.json", "the file name must stay inside the output folder"},
    };
    for (const auto& [line, why] : cases) {
        std::string error;
        // The bad line comes third, after a step and a comment, so the number in the message must
        // count lines of text and not steps. The good line after it shows that one error is enough
        // to refuse the whole script.
        const std::string text = std::string("frames 1\n# fine so far\n") + line + "\ntap 1 2\n";
        EXPECT_FALSE(AutomationScript::parse(text, error)) << line;
        EXPECT_EQ(error, std::string("script line 3 (") + line + "): " + why);
    }
}

TEST(AutomationScript, AFileThatCannotBeReadIsAnError) {
    // The temporary folder serves as a path that exists on the test machine but is not a file.
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/tour.txt", "cannot read the script /nonexistent/tour.txt"},
        // A folder opens like a file but reads as nothing: it must not pass for an empty script.
        {folder, "the script " + folder + " is a folder, not a file"},
    };
    for (const auto& [path, why] : cases) {
        std::string error;
        EXPECT_FALSE(AutomationScript::load(path, error)) << path;
        // The whole message is compared. It has no line prefix, since no line of the script was
        // reached.
        EXPECT_EQ(error, why);
    }
}

}  // namespace
}  // namespace toy
