/*
 * Checks how the pictures and photos folders are found. The parser is tested alone on strings,
 * with the key and home folder passed in. The other test goes through the environment and real
 * files, in order of precedence: an explicit photos folder, then the configured pictures folder,
 * then Pictures in the home folder. Its steps build on each other, because files written early
 * stay in place for later checks.
 */
#include "toy/storage/user_folders.h"

#include <sys/stat.h>

#include "engine/storage/scoped_env.h"
#include "engine/storage/temp_folder_test.h"

namespace toy {
namespace {

TEST(UserFoldersParseTest, ReadsTheValueTheWayTheDesktopWritesIt) {
    const std::filesystem::path home = "/home/ana";
    struct Case {
        const char* text;
        std::optional<std::filesystem::path> expected;
    };
    // The last assignment of a key wins, as with Old and New. A value needs both quotes and must
    // be absolute or start with $HOME as a whole word, so $HOMEWORK gives nothing. The key must
    // match in full too: XDG_PICTURES_DIRS is a different one.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos/ana\"\n", "/srv/photos/ana"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ana"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" pictures\"\n", "/home/ana/My \"best\" pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ana/New"},
        // Only $HOME at the start is expanded: nothing else a shell would do happens.
        {"XDG_PICTURES_DIR=\"$HOME/$(rm -rf ~)/`id`\"\n", "/home/ana/$(rm -rf ~)/`id`"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"/elsewhere\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserFolders::parse(c.text, "XDG_PICTURES_DIR", home), c.expected) << c.text;
}

using UserFoldersTest = TempFolderTest;

TEST_F(UserFoldersTest, PicturesComeFromTheConfigFileElsePicturesInHome) {
    const auto home = folder / "home";
    ScopedEnv homeEnv("HOME", home.string());
    // Without this, a value set on the machine running the test would hide the path derived from
    // the pictures folder.
    ScopedEnv photosEnv("TOYCOMPUTER_PHOTOS", std::nullopt);
    {
        // With the variable unset, the file is looked for in .config under HOME.
        ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(UserFolders::pictures(), home / "Pictures") << "no file";
        writeFile(home / ".config" / "user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
        EXPECT_EQ(UserFolders::pictures(), home / "Pictures") << "no key";
        writeFile(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
        EXPECT_EQ(UserFolders::pictures(), home / "Fotos");
        EXPECT_EQ(UserFolders::photos(), home / "Fotos" / "Toy Computer");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", (folder / "config").string());
        writeFile(folder / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/mnt/pictures\"\n");
        EXPECT_EQ(UserFolders::pictures(), "/mnt/pictures");
        // A FIFO where the file should be is not waited on.
        std::filesystem::remove(folder / "config" / "user-dirs.dirs");
        // mkfifo fails if the name is already taken, hence the removal first. The expected result
        // is Pictures, not Fotos, although the file in .config still names Fotos: an unusable file
        // in XDG_CONFIG_HOME does not lead back to that one.
        ASSERT_EQ(mkfifo((folder / "config" / "user-dirs.dirs").c_str(), 0600), 0);
        EXPECT_EQ(UserFolders::pictures(), home / "Pictures");
    }
    // The chosen folder is used as given, without the "Toy Computer" subfolder that is added below
    // the pictures folder.
    ScopedEnv chosen("TOYCOMPUTER_PHOTOS", (folder / "chosen").string());
    EXPECT_EQ(UserFolders::photos(), folder / "chosen");
}

}  // namespace
}  // namespace toy
