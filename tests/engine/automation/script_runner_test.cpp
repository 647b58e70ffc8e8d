/*
 * Runs parsed scripts against a live world and checks what the world saw and what files came out.
 * The runner turns steps into input and calls a function for each frame, which here steps the
 * harness. A component in the Board scene records the touches, mouse events and text that arrive,
 * and the tests compare that record with the script. Script pixels have y pointing down while the
 * input and the locator have it pointing up, so a y of 288 on a 720-pixel screen becomes 432.
 */
#include "toy/input/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "toy/input/object_locator.h"
#include "toy/render/image.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace toy {

// What each frame's input showed, kept in described fields so that dumps show it.
class TouchLog : public Behaviour {
    TOY_TYPE(TouchLog)

public:
    // These lists only grow: they hold the whole history of the component and not the state of one
    // frame.
    std::vector<Vec2> began, ended;
    // Counts each touch in each frame it moved, so two moving fingers would add two. Mouse
    // movement is not counted.
    int moves = 0;
    std::vector<Vec2> mousePresses, mouseReleases;
    std::string typed;

    void onUpdate() override {
        const Input& in = world().input();
        for (const Touch& t : in.touches()) {
            if (t.phase == TouchPhase::Began) began.push_back(t.position);
            if (t.phase == TouchPhase::Moved) ++moves;
            if (t.phase == TouchPhase::Ended) ended.push_back(t.position);
        }
        // The mouse is recorded apart from the touches, so a test can tell which of the two a
        // finger number was turned into.
        if (in.mouseDown()) mousePresses.push_back(in.mousePosition());
        if (in.mouseUp()) mouseReleases.push_back(in.mousePosition());
        typed += in.text();
    }
    void describe(Describe& d) override {
        // The names given here become the keys under "fields" in the dump, which the tests look
        // up.
        d.field("began", began)
            .field("ended", ended)
            .field("moves", moves)
            .field("mousePresses", mousePresses)
            .field("mouseReleases", mouseReleases)
            .field("typed", typed);
    }
};
// The tests never add this component in code. It arrives with the scene content, which needs the
// type to be registered.
TOY_REGISTER(TouchLog);

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/automation/content";

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id keeps test processes running at the same time out of each other's folder.
        // Removing the folder first clears what an earlier process with the same id may have left.
        out = std::filesystem::temp_directory_path() / ("toy-script-" + std::to_string(::getpid()));
        std::filesystem::remove_all(out);
        ASSERT_TRUE(h.loadScene("Board"));
    }
    void TearDown() override { std::filesystem::remove_all(out); }

    // Parses and runs a script in the fixture's world, with output in the test's folder. A parse
    // error also fails the test, so where a test expects false, it is the run that must have
    // failed and not the text.
    bool play(const std::string& text) {
        std::string error;
        auto script = AutomationScript::parse(text, error);
        EXPECT_TRUE(script) << error;
        if (!script) return false;
        // The runner calls this for each frame it needs. Returning true lets the script go on.
        ScriptRunner runner(h.world(), out, [this] {
            h.step();
            return true;
        });
        return runner.run(*script);
    }

    // Needs a loaded scene that holds the component, since the result is dereferenced without a
    // check.
    TouchLog& touchLog() { return *h.world().findFirst<TouchLog>(); }

    testing::Harness h{{.contentRoot = kContent}};
    std::filesystem::path out;
};

TEST_F(ScriptRunnerTest, ObjectsArePlacedThroughTheMainCameraOrByTheirUiLayout) {
    // Expected points have their origin at the bottom left. A camera of size 5 shows 10 units of
    // height, so 720 / 10 gives 72 pixels a unit, and the target at (2, 1) lands at (784, 432).
    // The button is 200 by 100, so its centre is half of that in from its corner.
    const std::pair<const char*, Vec2> cases[] = {
        // 1280x720 with a camera of size 5: 72 pixels a unit, the origin in the middle.
        {"Target", {640 + 144, 360 + 72}},
        {"Label", {640 - 216, 360 - 144}},
        // The canvas covers the screen; the panel is inset by 40 and 20; the button sits
        // 10 pixels inside the panel's bottom right corner.
        {"Canvas", {640, 360}},
        {"Canvas/Panel", {640, 360}},
        {"Canvas/Panel/Button", {1240 - 10 - 100, 20 + 10 + 50}},
        {"/Canvas/Panel", {640, 360}},
        // The end of a path, as when the parts of a prefab placed deep in a scene are named.
        {"Panel/Button", {1240 - 10 - 100, 20 + 10 + 50}},
        {"Button", {1130, 80}},
    };
    for (const auto& [name, want] : cases) {
        std::string error;
        const auto at = ObjectLocator::screenPoint(h.world(), name, error);
        ASSERT_TRUE(at) << name << ": " << error;
        EXPECT_NEAR(at->x, want.x, 1e-3) << name;
        EXPECT_NEAR(at->y, want.y, 1e-3) << name;
    }
}

TEST_F(ScriptRunnerTest, AStepThatCannotRunStopsTheScriptWithOneError) {
    struct Case {
        const char* scene;
        const char* line;
        const char* why;
    };
    // These lines parse well and can fail only once the runner looks for the object. Inactive
    // objects count as missing, and so do their children. A leading slash ties the path to the
    // root, so "/Panel/Button" fails where "Panel/Button" would match the end of a longer path.
    const Case cases[] = {
        {"Board", "tap @Nobody", "no active object named 'Nobody'"},
        {"Board", "drag 0 @Target @Hidden 1", "no active object named 'Hidden'"},
        {"Board", "tap @Hidden/Inside", "no active object named 'Hidden/Inside'"},
        {"Board", "tap @/Panel/Button", "no active object named '/Panel/Button'"},
        {"Plain", "down 3 @Lonely",
         "'Lonely' is in the world, and there is no main camera to see it through"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(h.loadScene(c.scene));
        const uint64_t frames = h.world().frameCount();
        LogCapture capture;
        EXPECT_FALSE(play(std::string("frames 1\n") + c.line + "\nframes 5\n")) << c.line;
        // Only the first step's frame may pass. For the drag this also means that both ends are
        // looked up before the finger lands, as no frame is spent on a drag that cannot finish.
        EXPECT_EQ(h.world().frameCount(), frames + 1) << "the script stops at the bad step: " << c.line;
        ASSERT_EQ(capture.countAtLeast(LogLevel::Error), 1) << c.line;
        EXPECT_EQ(capture.lines().back().text, std::string("script line 2 (") + c.line + "): " + c.why);
    }
}

TEST_F(ScriptRunnerTest, AProgramThatStopsEndsTheScript) {
    std::string error;
    const auto script = AutomationScript::parse("frames 2\nwait 10\ndump late.json\n", error);
    ASSERT_TRUE(script) << error;
    int frames = 0;
    ScriptRunner runner(h.world(), out, [&] {
        h.step();
        // False on the fifth frame stops the run: two frames belong to the first step and three to
        // the wait, which would need 600 at 60 frames a second.
        return ++frames < 5;
    });
    LogCapture capture;
    EXPECT_FALSE(runner.run(*script));
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(capture.contains("script line 2 (wait 10): the program stopped before the script ended"));
    // Steps after the stop must not run, so the dump is never written.
    EXPECT_FALSE(std::filesystem::exists(out / "late.json"));
}

TEST_F(ScriptRunnerTest, AHeadlessTourTapsDragsTypesAndWritesAScreenshotAndADump) {
    // The harness needs a surface to draw on for the screenshot to have pixels. Its size matches
    // the 1280x720 that the points in the script assume.
    h.world().system<Renderer>().setBackend(SdlBackend::openSurface(1280, 720));
    h.world().prefs().setInt("stars", 3);
    // The first two taps aim at the same spot, once by pixels and once by name, so they must leave
    // equal records. Fingers 0 to 2 arrive as touches and finger 10 as the mouse. The screenshot
    // takes no frame, which is why the frame count below adds up to 59 without it.
    ASSERT_TRUE(play(R"(# every kind of step
frames 2
tap 784 288
tap @Target
down 1 @Canvas/Panel/Button
up 1 @Button
drag 2 0 0 @Target 0.5
down 10 100 100
move 10 110 100
up 10 120 100
text "h\"i"
wait 0.25
screenshot shots/board.png
)"));
    log::info("the tour is about to dump");
    // The dump is a script of its own so that the message above is the last one logged before it
    // is written.
    ASSERT_TRUE(play("dump board.json"));

    const TouchLog& seen = touchLog();
    // Script pixels count from the top left, the input's from the bottom left.
    const std::vector<Vec2> began{{784, 432}, {784, 432}, {1130, 80}, {0, 720}};
    // The drag lifts at its target, so its end differs from its start, while taps end where they
    // began. The corner 0 0 of the script is (0, 720) here.
    const std::vector<Vec2> ended{{784, 432}, {784, 432}, {1130, 80}, {784, 432}};
    EXPECT_EQ(seen.began, began);
    EXPECT_EQ(seen.ended, ended);
    // The mouse's own move step is not among them, since only touches are counted.
    EXPECT_EQ(seen.moves, 30) << "half a second of moves at 60 frames a second";
    // Script heights of 100 become 720 - 100 = 620.
    EXPECT_EQ(seen.mousePresses, (std::vector<Vec2>{{100, 620}}));
    EXPECT_EQ(seen.mouseReleases, (std::vector<Vec2>{{120, 620}}));
    EXPECT_EQ(seen.typed, "h\"i");
    // 2 + 2 taps of 2 + down and up + drag (land, 30 moves, lift) + mouse 3 + text + 15 waiting.
    EXPECT_EQ(h.world().frameCount(), 2u + 4 + 2 + 32 + 3 + 1 + 15);

    // The screenshot shows the red dot where the script's pixels say it is.
    const auto shot = Image::load((out / "shots/board.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1280);
    EXPECT_EQ(shot->at(784, 288), Color(1, 0, 0, 1));
    // A pixel 60 to the left is black, so the red above comes from the dot and not from a
    // background of that colour.
    EXPECT_EQ(shot->at(784 - 60, 288), Color(0, 0, 0, 1));

    std::ifstream file(out / "board.json");
    const auto dump = nlohmann::json::parse(file);
    EXPECT_EQ(dump["scene"], "Board");
    // Writing the dump takes no frame, so the count it holds still matches the world's.
    EXPECT_EQ(dump["frame"], h.world().frameCount());
    EXPECT_EQ(dump["screen"], nlohmann::json({{"width", 1280}, {"height", 720}}));
    // A preference is stored under the name of its type, so an int stays distinct from other kinds
    // of value.
    EXPECT_EQ(dump["prefs"], nlohmann::json({{"stars", {{"int", 3}}}}));
    // Finds a dumped object by its full path from the root. A missing one fails the test and
    // yields a null value.
    auto object = [&](const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no " << path << " in the dump";
        return nlohmann::json();
    };
    const auto target = object("Target");
    EXPECT_EQ(target["name"], "Target");
    EXPECT_EQ(target["tag"], "Goal");
    EXPECT_EQ(target["layer"], 2);
    EXPECT_EQ(target["active"], true);
    EXPECT_EQ(target["position"], nlohmann::json({2.0, 1.0, 0.0}));
    EXPECT_NEAR(target["rotation"][2].get<double>(), 30, 1e-3);
    EXPECT_EQ(target["scale"], nlohmann::json({2.0, 2.0, 1.0}));
    EXPECT_EQ(target["sprite"]["shape"], "ellipse");
    EXPECT_EQ(target["sortingLayer"], "Default");
    EXPECT_EQ(target["sortingOrder"], 3);
    ASSERT_EQ(target["components"].size(), 1u);
    EXPECT_EQ(target["components"][0]["type"], "SpriteRenderer");
    EXPECT_EQ(target["components"][0]["enabled"], true);
    EXPECT_EQ(target["components"][0]["fields"]["color"], "#FFFFFFFF");
    EXPECT_EQ(object("Label")["text"], "Hi");
    EXPECT_EQ(object("Hidden")["active"], false);
    EXPECT_EQ(object("Canvas/Panel/Button")["text"], "Go");
    // The rectangle is x, y, width and height from the bottom left. Its centre, (1030 + 100, 30 +
    // 50), is the (1130, 80) that the locator gives for the button.
    EXPECT_EQ(object("Canvas/Panel/Button")["screenRect"], nlohmann::json({1030.0, 30.0, 200.0, 100.0}));
    const auto logFields = object("Touch Log")["components"][0]["fields"];
    EXPECT_EQ(logFields["typed"], "h\"i");
    // The array is built explicitly to get a list that holds one pair and not just the pair
    // itself.
    EXPECT_EQ(logFields["mousePresses"], nlohmann::json::array({{100.0, 620.0}}));

    ASSERT_FALSE(dump["log"].empty());
    // The dump carries the full log history. The sizes match only as long as nothing is logged
    // between writing the dump and this check.
    EXPECT_EQ(dump["log"].size(), log::history().size());
    EXPECT_EQ(dump["log"].back(), nlohmann::json({{"level", "info"}, {"text", "the tour is about to dump"}}));
}

TEST_F(ScriptRunnerTest, ADumpReplacesDamagedBytes) {
    // A damaged file's warning may quote its bytes as they are.
    log::warning("bad byte \xff here");
    // The byte 0xFF never occurs in valid UTF-8, and the JSON library throws on such text by
    // default, so the bad byte has to be replaced for the dump to be written.
    ASSERT_TRUE(play("dump board.json"));
    std::ifstream file(out / "board.json");
    const auto dump = nlohmann::json::parse(file);
    // The three bytes are the UTF-8 form of U+FFFD, the replacement character. The rest of the
    // message stays as it was.
    EXPECT_EQ(dump["log"].back()["text"], "bad byte \xEF\xBF\xBD here");
}

}  // namespace
}  // namespace toy

namespace toy {
namespace {

TEST_F(ScriptRunnerTest, ScenesChangeAndASheetTilesTheRunsScreenshotsInRows) {
    h.world().system<Renderer>().setBackend(SdlBackend::openSurface(320, 180));
    // The sheet step names no pictures, only its file, the number of columns and the width of a
    // picture. It gathers the screenshots taken earlier in the run, so they have to be in the same
    // script.
    ASSERT_TRUE(play(R"(screenshot a.png
scene Plain
screenshot b.png
scene Board
screenshot c.png
sheet sheet.png 2 160
)"));
    // Scene steps take effect in order, so the last one decides which scene is active at the end.
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Board");
    const auto sheet = Image::load((out / "sheet.png").string());
    ASSERT_TRUE(sheet);
    // Two columns of 160x90 pictures with a 4 pixel border, three pictures in two rows.
    EXPECT_EQ(sheet->width(), 2 * 164 + 4);
    // A 320x180 picture scaled to a width of 160 is 90 high. Two rows of 90 + 4 and one closing
    // border make 192.
    EXPECT_EQ(sheet->height(), 2 * 94 + 4);
    const auto a = Image::load((out / "a.png").string());
    ASSERT_TRUE(a);
    // The board's red dot at (196, 72) of the first screenshot, halved, in the first cell.
    EXPECT_EQ(sheet->at(4 + 98, 4 + 36), Color(1, 0, 0, 1));
    // Three pictures leave the fourth cell of the two-column grid unused, and it keeps the white
    // of the sheet.
    EXPECT_EQ(sheet->at(sheet->width() - 2, sheet->height() - 2), Color::white()) << "the empty cell";

    // The line parses, as the parser does not know which scenes exist. The run fails when the
    // scene cannot be loaded.
    EXPECT_FALSE(play("scene Nowhere"));
}

}  // namespace
}  // namespace toy
