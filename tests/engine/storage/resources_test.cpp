/*
 * Checks how content paths become files and how the content root is chosen. Lookup tests share a
 * temporary folder whose files hold their own names, so the text that comes back tells which file
 * was read. They build Resources on that folder after all files are written, then compare both the
 * results and the captured log, since a quiet miss, an ambiguous name and a refused path differ in
 * what they log. The last two tests work on the static root lookups, one through an environment
 * variable and one through the program's path.
 */
#include "toy/storage/resources.h"

#include <nlohmann/json.hpp>

#include "engine/storage/scoped_env.h"
#include "engine/storage/temp_folder_test.h"

namespace toy {

class ResourcesTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The names are chosen to collide: both.json and both.txt share a stem and the JSON file
        // wins, while dup.wav and dup.ogg share one and neither does.
        for (const char* name : {"strings.json", "texts.xml", "notes.txt", "exact", "clip.wav", "both.json",
                                 "both.txt", "dup.wav", "dup.ogg", "v1.2.json"})
            writeFile(folder / "Resources" / "Game" / name, name);
    }
    std::filesystem::path game(const char* name) const { return folder / "Resources" / "Game" / name; }
};

TEST_F(ResourcesTest, ResolvesAPathWithoutExtensionToTheFileThatExists) {
    struct Case {
        const char* path;
        const char* want;  // file under Game/, or nullptr for none
    };
    // A dot in the name is not proof of an extension: "Game/v1.2" must still find v1.2.json. A
    // folder such as "Game" exists on disk but does not count as a resource.
    const Case cases[] = {
        {"Game/strings", "strings.json"}, {"Game/texts", "texts.xml"}, {"Game/texts.xml", "texts.xml"},
        {"Game/notes", "notes.txt"},      {"Game/exact", "exact"},     {"Game/clip", "clip.wav"},
        {"Game/both", "both.json"},       {"Game/v1.2", "v1.2.json"},  {"./Game/strings", "strings.json"},
        {"Game/missing", nullptr},        {"Game", nullptr},           {"Model/strings", nullptr},
    };
    const Resources resources(folder);
    LogCapture capture;
    for (const auto& c : cases) {
        const auto want = c.want ? std::optional(game(c.want)) : std::nullopt;
        EXPECT_EQ(resources.resolve(c.path), want) << c.path;
        EXPECT_EQ(resources.exists(c.path), want.has_value()) << c.path;
    }
    // This has to come before the lookup of "Game/dup", which adds a warning to the same capture.
    EXPECT_EQ(capture.lines().size(), 0u) << "a missing resource is a question, not an error";
    EXPECT_EQ(resources.loadText("Game/strings"), "strings.json");

    EXPECT_EQ(resources.resolve("Game/dup"), std::nullopt);
    EXPECT_EQ(capture.count("ambiguous", LogLevel::Warning), 1);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheFolder) {
    // The file lies next to Resources, so "../secret.txt" leads to a file that does exist. An
    // empty result therefore comes from the refusal and not from a failed search.
    writeFile(folder / "secret.txt", "secret");
    const Resources resources(folder);
    const std::string paths[] = {"../secret", "../secret.txt", "Game/../../secret",
                                 "",          "/etc/hostname", (folder / "secret.txt").string()};
    for (const auto& path : paths) {
        // A new capture for each path keeps the counts separate: loadText and resolve each give
        // one refusal, so two lines in total also rules out a further "not found" message.
        LogCapture capture;
        EXPECT_EQ(resources.loadText(path), std::nullopt) << path;
        EXPECT_EQ(resources.resolve(path), std::nullopt) << path;
        EXPECT_EQ(capture.count("Refused", LogLevel::Warning), 2) << path;
        EXPECT_EQ(capture.lines().size(), 2u) << path;
    }
}

TEST_F(ResourcesTest, LoadsJsonAndReportsWhatIsWrong) {
    writeFile(game("table.json"), R"({"name": "numbers", "elements": [1, 2]})");
    writeFile(game("broken.json"), "{\"name\": \"numbers\",\n \"elements\": [1, 2}");
    const Resources resources(folder);
    LogCapture capture;
    EXPECT_EQ(resources.loadJson("Game/table"),
              nlohmann::json::parse(R"({"name": "numbers", "elements": [1, 2]})"));
    EXPECT_EQ(capture.lines().size(), 0u);

    EXPECT_EQ(resources.loadJson("Game/broken"), std::nullopt);
    EXPECT_EQ(capture.count(game("broken.json").string(), LogLevel::Warning), 1);
    EXPECT_EQ(capture.count("line 2", LogLevel::Warning), 1) << "the parser's message says where";

    // Drops the two messages about the broken file, so the counts below cover the missing one
    // alone.
    capture.clear();
    EXPECT_EQ(resources.loadJson("Game/absent"), std::nullopt);
    EXPECT_EQ(resources.loadText("Game/absent"), std::nullopt);
    EXPECT_EQ(capture.count("Game/absent", LogLevel::Warning), 2);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(ResourcesTest, DefaultContentRootPrefersTheEnvironment) {
    {
        // The inner block ends this override before the next one removes the variable.
        ScopedEnv env("TOYCOMPUTER_CONTENT", folder.string());
        EXPECT_EQ(Resources::defaultContentRoot(), folder);
    }
    ScopedEnv env("TOYCOMPUTER_CONTENT", std::nullopt);
    // Found above the build tree, or else the checkout's own: the same folder either way.
    EXPECT_EQ(Resources::defaultContentRoot(), std::filesystem::path(TOY_SOURCE_DIR) / "content");
}

TEST_F(ResourcesTest, FindsTheContentOfAnInstalledProgramOrOfABuildTree) {
    // The folders set up an installed layout, a build tree, an install staged inside that tree,
    // and a share folder without build.json, which must not be taken for content.
    writeFile(folder / "usr/share/toycomputer/build.json", "{}");
    writeFile(folder / "tree/content/build.json", "{}");
    writeFile(folder / "tree/staged/share/toycomputer/build.json", "{}");
    writeFile(folder / "empty/share/toycomputer/notes.txt", "no build list here");
    struct Case {
        const char* program;
        const char* want;  // under the folder, or nullptr for none
    };
    const Case cases[] = {
        {"usr/bin/toycomputer", "usr/share/toycomputer"},
        {"tree/build/debug/app/toycomputer", "tree/content"},
        // Installed inside a checkout: the installed content, not the checkout's.
        {"tree/staged/bin/toycomputer", "tree/staged/share/toycomputer"},
        {"empty/bin/toycomputer", nullptr},
    };
    for (const auto& c : cases) {
        const auto found = Resources::contentRootBeside(folder / c.program);
        // Paths are compared element by element, so "tree/build/../content" would differ from
        // "tree/content" until both are normalized. With no match expected, the check accepts an
        // empty path or one elsewhere on the machine, as long as it is not under the temporary
        // folder.
        if (c.want)
            EXPECT_EQ(found.lexically_normal(), (folder / c.want).lexically_normal()) << c.program;
        else
            EXPECT_FALSE(found.string().starts_with(folder.string())) << c.program << " found " << found;
    }
}

}  // namespace toy
