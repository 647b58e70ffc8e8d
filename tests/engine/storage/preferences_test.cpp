#include "toy/storage/preferences.h"

#include <bit>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/storage/scoped_env.h"
#include "engine/storage/temp_folder_test.h"
#include "toy/storage/atomic_file.h"

namespace toy {

class PreferencesTest : public TempFolderTest {
protected:
    std::filesystem::path file() const { return folder / "prefs.json"; }
};

TEST_F(PreferencesTest, EachTypeRoundTripsExactlyThroughTheFile) {
    const float floats[] = {0.1f,
                            1.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const std::string strings[] = {"", "Hola\\nmundo", "línea \"dos\"\n\ttab", "{\"int\": 3}"};
    {
        Preferences prefs(file());
        for (size_t i = 0; i < std::size(floats); ++i) prefs.setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) prefs.setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) prefs.setString("s" + std::to_string(i), strings[i]);
        ASSERT_TRUE(prefs.save());
    }
    LogCapture capture;
    const Preferences prefs(file());
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 0);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const std::string key = "f" + std::to_string(i);
        EXPECT_EQ(std::bit_cast<uint32_t>(prefs.getFloat(key, 7.0f)), std::bit_cast<uint32_t>(floats[i]))
            << key;
        EXPECT_EQ(prefs.getInt(key, 7), 7) << key << " must stay a float";
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(prefs.getInt("i" + std::to_string(i)), ints[i]);
        EXPECT_EQ(prefs.getFloat("i" + std::to_string(i), 7.0f), 7.0f);
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(prefs.getString("s" + std::to_string(i)), strings[i]);
}

TEST_F(PreferencesTest, AKeyHoldsOneValueOfOneType) {
    Preferences prefs(file());
    EXPECT_FALSE(prefs.hasKey("k"));
    EXPECT_EQ(prefs.getInt("k", -1), -1);
    prefs.setInt("k", 3);
    prefs.setFloat("k", 1.5f);
    EXPECT_EQ(prefs.getInt("k", -1), -1);
    EXPECT_EQ(prefs.getFloat("k"), 1.5f);
    prefs.setString("k", "three");
    EXPECT_EQ(prefs.getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("k"), "three");
    prefs.setInt("other", 1);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(prefs.dump(), nlohmann::json::parse(R"({"k": {"string": "three"}, "other": {"int": 1}})"));

    prefs.deleteKey("k");
    EXPECT_FALSE(prefs.hasKey("k"));
    EXPECT_TRUE(prefs.hasKey("other"));
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("other"));
    prefs.saveIfDirty();
    EXPECT_EQ(Preferences(file()).dump(), nlohmann::json::object());
}

TEST_F(PreferencesTest, ChangesReachDiskAtTheEndOfTheFrameOnly) {
    Preferences prefs(folder / "new" / "folder" / "prefs.json");
    prefs.saveIfDirty();
    EXPECT_FALSE(std::filesystem::exists(prefs.file())) << "nothing changed, nothing written";
    prefs.setInt("AvatarId", 2);
    EXPECT_FALSE(std::filesystem::exists(prefs.file()));
    prefs.saveIfDirty();
    EXPECT_EQ(Preferences(prefs.file()).getInt("AvatarId"), 2);
    EXPECT_FALSE(prefs.dirty());

    // Setting the same value again is no change.
    prefs.setInt("AvatarId", 2);
    EXPECT_FALSE(prefs.dirty());

    // unsaved changes are dropped by load()
    prefs.setInt("AvatarId", 5);
    prefs.load();
    EXPECT_EQ(prefs.getInt("AvatarId"), 2);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheFileAndRetriesOnTheNextChange) {
    Preferences prefs(file());
    prefs.setInt("song", 1);
    ASSERT_TRUE(prefs.save());
    LogCapture capture;
    {
        AtomicFile::InjectedFailure failure(AtomicFile::Step::Write);
        prefs.setInt("song", 2);
        for (int frame = 0; frame < 5; ++frame) prefs.saveIfDirty();
    }
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << "one line, not one per frame";
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(Preferences(file()).getInt("song"), 1);

    prefs.setInt("song", 3);
    prefs.saveIfDirty();
    EXPECT_EQ(Preferences(file()).getInt("song"), 3);
}

TEST_F(PreferencesTest, AMissingFileIsAnEmptyStoreWithoutWarning) {
    LogCapture capture;
    const Preferences prefs(file());
    EXPECT_EQ(prefs.dump(), nlohmann::json::object());
    EXPECT_EQ(capture.lines().size(), 0u);
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideWithOneWarning) {
    const char* damaged[] = {"{\"a\": {\"int\": 3}", "not json", "", "[{\"a\": {\"int\": 3}}]", "42"};
    for (const char* text : damaged) {
        std::filesystem::remove_all(folder);
        writeFile(file(), text);
        LogCapture capture;
        const Preferences prefs(file());
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << text;
        EXPECT_EQ(capture.count(file().string(), LogLevel::Warning), 1) << text;
        EXPECT_EQ(prefs.dump(), nlohmann::json::object()) << text;
        EXPECT_FALSE(prefs.dirty()) << text;
        EXPECT_FALSE(std::filesystem::exists(file())) << text;
        EXPECT_EQ(readFile(folder / "prefs.json.damaged"), text);
    }

    // An earlier damaged copy is never overwritten.
    writeFile(file(), "again");
    Preferences prefs(file());
    EXPECT_EQ(readFile(folder / "prefs.json.damaged"), "42");
    EXPECT_EQ(readFile(folder / "prefs.json.damaged.1"), "again");
}

TEST_F(PreferencesTest, APartlyBadFileKeepsItsGoodValues) {
    const std::string text = R"({
        "LENGUAGE": {"int": 1},
        "MenuYPos": {"float": -2.5},
        "name": {"string": "Ana"},
        "wrongType": {"int": "1"},
        "fraction": {"int": 1.5},
        "tooBig": {"int": 3000000000},
        "bare": 7,
        "twoTypes": {"int": 1, "float": 2},
        "unknownType": {"bool": true}
    })";
    writeFile(file(), text);
    LogCapture capture;
    Preferences prefs(file());
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1);
    EXPECT_EQ(capture.count("\"wrongType\"", LogLevel::Warning), 1);
    EXPECT_EQ(prefs.getInt("LENGUAGE"), 1);
    EXPECT_EQ(prefs.getFloat("MenuYPos"), -2.5f);
    EXPECT_EQ(prefs.getString("name"), "Ana");
    EXPECT_EQ(prefs.dump().size(), 3u);
    EXPECT_EQ(readFile(folder / "prefs.json.damaged"), text) << "nothing is lost";

    prefs.saveIfDirty();
    LogCapture reload;
    EXPECT_EQ(Preferences(file()).dump(), prefs.dump());
    EXPECT_EQ(reload.lines().size(), 0u);
}

TEST_F(PreferencesTest, ThePathComesFromTheFlagThenTheEnvironmentThenTheDataFolder) {
    const DataPaths paths(folder);
    ScopedEnv env("TOYCOMPUTER_PREFS", "/tmp/from-env.json");
    EXPECT_EQ(Preferences::resolvePath("/tmp/from-flag.json", paths), "/tmp/from-flag.json");
    EXPECT_EQ(Preferences::resolvePath(std::nullopt, paths), "/tmp/from-env.json");
    ScopedEnv cleared("TOYCOMPUTER_PREFS", std::nullopt);
    EXPECT_EQ(Preferences::resolvePath(std::nullopt, paths), folder / "prefs.json");
}

}  // namespace toy
