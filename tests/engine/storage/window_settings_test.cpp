/*
 * Checks that window settings survive a save and load, and that anything unusable on disk gives
 * the caller's defaults instead. Every test loads with the same defaults and compares whole
 * settings, so a half-applied file shows up as a difference. Log counts separate the normal first
 * start, which is silent, from damage, which is reported. The later tests cover special files and
 * a write that fails midway.
 */
#include "toy/storage/window_settings.h"

#include <sys/stat.h>

#include "engine/storage/temp_folder_test.h"
#include "toy/storage/atomic_file.h"

namespace toy {

class WindowSettingsTest : public TempFolderTest {
protected:
    std::filesystem::path file() const { return folder / "window.json"; }
    const WindowSettings defaults{.width = 1280, .height = 720, .fullscreen = false};
};

TEST_F(WindowSettingsTest, KeepsTheSizeAndFullscreenStateBetweenRuns) {
    // All three fields differ from the defaults, so a field lost on the way would show.
    const WindowSettings stored{.width = 1000, .height = 1400, .fullscreen = true};
    LogCapture capture;
    EXPECT_EQ(WindowSettings::load(file(), defaults), defaults) << "no file yet";
    ASSERT_TRUE(stored.save(file()));
    EXPECT_EQ(WindowSettings::load(file(), defaults), stored);
    EXPECT_EQ(capture.lines().size(), 0u);
    EXPECT_EQ(WindowSettings::fileBeside(folder / "prefs.json"), file());
}

TEST_F(WindowSettingsTest, DamagedOrAbsurdSettingsGiveTheDefaultsWithOneWarning) {
    struct Case {
        const char* text;
        const char* why;
    };
    // One bad field rejects the whole file: {"height": 800} must load as 1280 by 720, not as 1280
    // by 800.
    const Case cases[] = {
        {"", "empty"},
        {R"({"width": 1000, "height": 8)", "cut short"},
        {"[1000, 800]", "not an object"},
        {R"({"width": "1000", "height": 800})", "a size in words"},
        {R"({"width": 1000.5, "height": 800})", "a fraction"},
        {R"({"height": 800})", "no width"},
        {R"({"width": 0, "height": 0})", "nothing to see"},
        {R"({"width": -1280, "height": 720})", "negative"},
        {R"({"width": 200, "height": 720})", "narrower than the game fits"},
        {R"({"width": 1280, "height": 99999999999})", "beyond any screen"},
        {R"({"width": 1280, "height": 720, "fullscreen": "yes"})", "a flag in words"},
    };
    for (const auto& c : cases) {
        writeFile(file(), c.text);
        LogCapture capture;
        EXPECT_EQ(WindowSettings::load(file(), defaults), defaults) << c.why;
        // One warning that names the file, and one line in all: a file with two bad fields, such
        // as the zero width and height, still gives a single message.
        EXPECT_EQ(capture.count("window.json", LogLevel::Warning), 1) << c.why;
        EXPECT_EQ(capture.lines().size(), 1u) << c.why;
    }
    // Leading spaces are valid JSON and 1000 by 800 is an ordinary size, so the length of the file
    // is what gets it turned down.
    writeFile(file(), std::string(100000, ' ') + R"({"width": 1000, "height": 800})");
    LogCapture capture;
    EXPECT_EQ(WindowSettings::load(file(), defaults), defaults) << "a huge file is not read";
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1);
}

TEST_F(WindowSettingsTest, ASpecialFileIsNeitherWaitedOnNorReplaced) {
    // Each special file needs its own parent folder, because both are called window.json.
    const std::filesystem::path fifo = folder / "fifo" / "window.json",
                                subfolder = folder / "folder" / "window.json";
    std::filesystem::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(subfolder);
    for (const std::filesystem::path& special : {fifo, subfolder}) {
        const auto type = std::filesystem::status(special).type();
        LogCapture capture;
        // A FIFO with no writer must not stop the start.
        EXPECT_EQ(WindowSettings::load(special, defaults), defaults) << special;
        EXPECT_EQ(capture.count("not a regular file", LogLevel::Warning), 1) << special;
        // The parentheses around the braces keep the preprocessor from splitting the macro
        // argument at the comma. The save must fail here: renaming a finished temporary file over
        // the FIFO would succeed and replace it.
        EXPECT_FALSE((WindowSettings{.width = 900, .height = 700}).save(special)) << special;
        EXPECT_EQ(std::filesystem::status(special).type(), type) << special << " is left as it is";
    }
}

TEST_F(WindowSettingsTest, AFailedSaveLeavesTheStoredSettingsWhole) {
    const WindowSettings stored{.width = 900, .height = 700};
    ASSERT_TRUE(stored.save(file()));
    LogCapture capture;
    {
        // The block limits the injected failure to this one save, so the load below runs without
        // it.
        AtomicFile::InjectedFailure full(AtomicFile::Step::Write);
        EXPECT_FALSE((WindowSettings{.width = 1600, .height = 900}).save(file()));
    }
    EXPECT_EQ(WindowSettings::load(file(), defaults), stored);
}

}  // namespace toy
