/*
 * Tests the two ways of putting a whole file on disk: write, which replaces what is there, and
 * create, which leaves an existing file alone. An InjectedFailure makes one chosen step fail while
 * it is in scope. The tests then compare the result, the log and the folder, where an extra file
 * means a temporary one was left behind.
 */
#include "toy/storage/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/temp_folder_test.h"

namespace toy {

using AtomicFileTest = TempFolderTest;

TEST_F(AtomicFileTest, ReplacesContentsAndLeavesNoTemporaryFile) {
    const auto target = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(target, "first"));
    ASSERT_TRUE(AtomicFile::write(target, "second, longer"));
    // Shorter than the text before it, so writing over the old file in place would leave a tail
    // behind.
    ASSERT_TRUE(AtomicFile::write(target, "3"));
    EXPECT_EQ(readFile(target), "3");
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(AtomicFileTest, FailureAtAnyStepBeforeTheRenameKeepsTheOldFileWhole) {
    const auto target = folder / "prefs.json";
    for (auto step : {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Sync,
                      AtomicFile::Step::Rename}) {
        // Restored in each round, so that one step's outcome cannot hide the next one's.
        writeFile(target, "old contents");
        LogCapture capture;
        {
            AtomicFile::InjectedFailure failure(step);
            EXPECT_FALSE(AtomicFile::write(target, "new"));
        }
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << int(step);
        EXPECT_EQ(capture.count("prefs.json", LogLevel::Error), 1) << int(step);
        EXPECT_EQ(readFile(target), "old contents") << int(step);
        EXPECT_EQ(fileCount(), 1) << int(step);
    }
}

TEST_F(AtomicFileTest, FolderSyncFailureIsAWarningWithTheNewContentsInPlace) {
    const auto target = folder / "prefs.json";
    writeFile(target, "old");
    LogCapture capture;
    // This step comes after the rename. The new contents are already in place, so write still
    // returns true and only warns.
    AtomicFile::InjectedFailure failure(AtomicFile::Step::SyncFolder);
    EXPECT_TRUE(AtomicFile::write(target, "new"));
    EXPECT_EQ(capture.count("prefs.json", LogLevel::Warning), 1);
    EXPECT_EQ(readFile(target), "new");
}

TEST_F(AtomicFileTest, RealFailuresAreReported) {
    LogCapture capture;
    // write does not create missing parent folders.
    EXPECT_FALSE(AtomicFile::write(folder / "missing" / "prefs.json", "x"));
    EXPECT_EQ(capture.count("could not create", LogLevel::Error), 1);

    // Root writes into read-only folders, so only the injected failures above reach it there.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const auto target = folder / "prefs.json";
    writeFile(target, "old");
    // The file itself stays writable; what is taken away is the right to add or rename entries in
    // its folder.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(AtomicFile::write(target, "new"));
    EXPECT_EQ(readFile(target), "old");
}

}  // namespace toy

namespace toy {

TEST_F(AtomicFileTest, CreateMakesANewFileWholeAndNeverReplacesOne) {
    const auto target = folder / "photo.png";
    EXPECT_EQ(AtomicFile::create(target, "first"), AtomicFile::Created::Yes);
    // Starts after the first create, so it covers only the second: finding the file there is a
    // normal answer and logs nothing.
    LogCapture capture;
    EXPECT_EQ(AtomicFile::create(target, "second"), AtomicFile::Created::Exists);
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 0);
    EXPECT_EQ(readFile(target), "first");
    EXPECT_EQ(fileCount(), 1) << "no temporary file left";
}

TEST_F(AtomicFileTest, CreateThatFailsLeavesNothingAndSaysSoOnce) {
    for (auto step : {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Sync,
                      AtomicFile::Step::Rename}) {
        LogCapture capture;
        {
            AtomicFile::InjectedFailure failure(step);
            EXPECT_EQ(AtomicFile::create(folder / "photo.png", "new"), AtomicFile::Created::Failed)
                << int(step);
        }
        EXPECT_EQ(capture.count("photo.png", LogLevel::Error), 1) << int(step);
        // Neither the target nor a temporary file remains, so the next round cannot get Exists
        // instead of Failed.
        EXPECT_EQ(fileCount(), 0) << int(step);
    }
}

}  // namespace toy
