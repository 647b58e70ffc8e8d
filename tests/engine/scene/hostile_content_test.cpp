// Content as a damaged or hostile file may hold it: wrong types, nesting deep enough to
// overflow a recursive reader, names that try to leave the content folder, prefabs that
// contain themselves. Each is one clear content error; nothing throws or crashes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "recorder.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a content folder of its own under the system's temporary folder. The process id
// in the name keeps two runs at the same time apart, and TearDown empties the place for the next
// test. The members are built before SetUp runs, so the harness exists before the scenes and
// prefabs folders do.
class HostileContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
    }
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. A missing parent folder would make the write fail silently.
    void write(const fs::path& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    static std::string repeat(const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    }
    // A chain of objects `depth` deep: {"name": "N", "children": [{... }]}.
    static std::string nestedObjects(int depth) {
        // The innermost object has no children, so depth - 1 openings and closings surround it. A
        // depth of 2 gives {"objects": [{"name": "N", "children": [{"name": "N"}]}]}.
        return "{\"objects\": [" + repeat(R"({"name": "N", "children": [)", depth - 1) + R"({"name": "N"})" +
               repeat("]}", depth - 1) + "]}";
    }

    fs::path root = fs::temp_directory_path() / ("toy-hostile-" + std::to_string(::getpid()));
    // Must stay below root: members are initialised in the order they are declared, and this one
    // reads root.
    testing::Harness h{{.contentRoot = root}};
};

TEST_F(HostileContentTest, AMistypedValueIsOneContentErrorAndTheRestLoads) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": 5})", "object 'Object': name: expected a string, got 5"},
        {R"({"name": "A", "id": ["a"]})", "object 'A': id: expected a string"},
        {R"({"name": "A", "tag": 3})", "object 'A': tag: expected a string, got 3"},
        {R"({"name": "A", "layer": "top"})", "object 'A': layer: expected a whole number"},
        {R"({"name": "A", "active": 1})", "object 'A': active: expected true or false"},
        {R"({"prefab": 7})", "prefab: expected a prefab name, got 7"},
        {R"({"prefab": "Coin", "name": {}})", "object 'Coin': name/id: expected a string"},
        {R"({"name": "A", "components": [{"type": "Fields", "enabled": "yes"}]})",
         "object 'A': Fields.enabled: expected true or false"},
        {R"({"name": "A", "components": [{"type": "Fields", "onFire": [{"target": "A", "component": 5, "method": "M"}]}]})",
         "Fields.onFire: an event call's \"component\" and \"method\" are names"},
        {R"({"name": "A", "components": [{"type": "Fields", "onFire": [{"target": "A", "method": null}]}]})",
         "Fields.onFire: an event call's \"component\" and \"method\" are names"},
    };
    // One case uses this prefab with a mistyped name. Without the file, that case would meet a
    // missing prefab instead.
    write("prefabs/Coin.json", R"({"name": "Coin"})");
    for (const auto& [object, why] : cases) {
        // Next comes after the faulty object, so finding it later proves that loading went on past
        // the error.
        write("scenes/Typed.json", std::string(R"({"objects": [)") + object + R"(, {"name": "Next"}]})");
        LogCapture capture;
        EXPECT_TRUE(h.loadScene("Typed")) << object;
        EXPECT_EQ(capture.count("content error", LogLevel::Error), 1) << object;
        // With the count above, this shows that the single error is the expected one and not some
        // other complaint.
        EXPECT_EQ(capture.count(why, LogLevel::Error), 1) << object << " should say: " << why;
        EXPECT_NE(h.world().findObject("Next"), nullptr) << object;
    }
}

TEST_F(HostileContentTest, NestingIsBoundedWithOneClearError) {
    struct Case {
        std::string scene;
        bool loads;
        const char* why;
    };
    // Each object adds two levels, its own braces and the array around it, and the outermost
    // braces add one. So 20000 objects make 40001 levels, far over 128, while 40 objects make 81
    // and pass the file's limit, only to meet the limit of 32 on objects.
    const Case cases[] = {
        // Deep enough to overflow the stack of a recursive build or copy.
        {nestedObjects(20000), false, "scenes/Deep.json: nested deeper than 128 levels; not loaded"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "numbers": )" + repeat("[", 100000) +
             repeat("]", 100000) + "}]}]}",
         false, "scenes/Deep.json: nested deeper than 128 levels; not loaded"},
        // Within the file's limit, but deeper than objects may nest: the deep part is skipped.
        {nestedObjects(40), true, "children: objects nested deeper than 32 levels; skipped"},
    };
    for (const Case& c : cases) {
        write("scenes/Deep.json", c.scene);
        LogCapture capture;
        EXPECT_EQ(h.loadScene("Deep"), c.loads) << c.why;
        EXPECT_EQ(capture.count("content error", LogLevel::Error), 1) << c.why;
        EXPECT_EQ(capture.count(c.why, LogLevel::Error), 1) << c.why;
    }
    int depth = 0;
    // Follows first children down from the outermost N of the last case, the one that loads. Of
    // its 40 objects 32 remain, so the limit counts the top object as the first level.
    for (Transform* t = &h.world().findObject("N")->transform(); t;
         t = t->childCount() ? t->child(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, 32);
}

TEST_F(HostileContentTest, NamesStayInsideTheContentFolder) {
    write("prefabs/Ball.json", R"({"name": "Ball"})");
    write("scenes/Home.json", R"({"objects": [{"name": "Home"}]})");
    ASSERT_TRUE(h.loadScene("Home"));
    // Both names lead to files that exist, so a refusal cannot be mistaken for a missing file. The
    // second is an absolute path, which would replace the content root if the two were simply
    // joined.
    const std::pair<std::string, const char*> scenes[] = {
        {"../prefabs/Ball", "scene '../prefabs/Ball.json' is refused"},
        {(root / "scenes/Home").string(), "is refused: names stay inside"},
    };
    for (const auto& [name, why] : scenes) {
        LogCapture capture;
        EXPECT_FALSE(h.world().scenes().load(name)) << name;
        EXPECT_FALSE(h.loadScene(name)) << name;
        // The name was tried once through the scene manager and once through the harness, hence
        // two lines.
        EXPECT_EQ(capture.count(why, LogLevel::Error), 2) << name;
    }
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Home");

    // Inside a scene, a refused prefab name costs only its own entry. The scene still loads and
    // Stays is created.
    write("scenes/Escapes.json", R"({"objects": [{"prefab": "../scenes/Home"}, {"name": "Stays"}]})");
    LogCapture capture;
    EXPECT_TRUE(h.loadScene("Escapes"));
    EXPECT_EQ(capture.count("content error: prefab '../scenes/Home.json' is refused", LogLevel::Error), 1);
    EXPECT_NE(h.world().findObject("Stays"), nullptr);
}

TEST_F(HostileContentTest, APrefabThatContainsItselfIsAContentError) {
    write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    write("scenes/Uses.json", R"({"objects": [{"prefab": "Loop"}]})");
    LogCapture capture;
    EXPECT_TRUE(h.loadScene("Uses"));
    EXPECT_EQ(capture.count("prefabs/Loop.json: the prefab contains itself", LogLevel::Error), 1);
    // The outer Loop is kept; only the copy nested inside it is refused.
    EXPECT_NE(h.world().findObject("Loop"), nullptr);
}

}  // namespace
}  // namespace toy::test
