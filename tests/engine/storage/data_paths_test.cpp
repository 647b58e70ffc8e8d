/*
 * Checks where the data folder is placed, from XDG_DATA_HOME or else HOME, and that it can be
 * created when needed.
 */
#include "toy/storage/data_paths.h"

#include "engine/storage/scoped_env.h"
#include "engine/storage/temp_folder_test.h"

namespace toy {

using DataPathsTest = TempFolderTest;

TEST_F(DataPathsTest, DefaultFolderFollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/kid");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(DataPaths::defaultFolder(), "/data/toycomputer");
    }
    // Unset, empty and relative values count as no setting, so the folder falls back to the one
    // under HOME.
    for (std::optional<std::string> ignored : {std::optional<std::string>(), std::optional<std::string>(""),
                                               std::optional<std::string>("relative/data")}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataPaths::defaultFolder(), "/home/kid/.local/share/toycomputer")
            << ignored.value_or("unset");
    }
    EXPECT_EQ(DataPaths(folder).file("prefs.json"), folder / "prefs.json");
}

TEST_F(DataPathsTest, EnsureExistsCreatesTheFolderOrReportsWhyNot) {
    const DataPaths nested(folder / "a" / "b");
    EXPECT_TRUE(nested.ensureExists());
    // A folder that is already there is a success too.
    EXPECT_TRUE(nested.ensureExists());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));

    // A plain file cannot hold a subfolder, so the creation below fails even for root.
    writeFile(folder / "file", "in the way");
    LogCapture capture;
    EXPECT_FALSE(DataPaths(folder / "file" / "sub").ensureExists());
    EXPECT_EQ(capture.count("data folder", LogLevel::Warning), 1);
}

}  // namespace toy
