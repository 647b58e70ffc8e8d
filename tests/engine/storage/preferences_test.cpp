/*
 * Drives the preferences store against real files. Values go in through the typed setters, reach
 * the disk through save or the frame-end saveIfDirty, and are read back by a second store on the
 * same path, so that memory cannot stand in for the file. After saveIfDirty, flush is the point
 * from which the file, the log and the dirty flag can be checked. Failures come from injected
 * steps, from paths that cannot be written and from child processes that are killed in the middle
 * of a save.
 */
#include "toy/storage/preferences.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>
#include <random>
#include <thread>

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
    // The hard cases for a text format: 0.1f and a third have no exact decimal form, negative zero
    // is easily lost, and JSON has no number for infinity or NaN.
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
    // The second string holds a backslash and an n, not a line break. The last looks like a stored
    // int and must still come back as text.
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
        // Compares bits, because NaN is not equal to itself and -0.0f equals 0.0f, so plain
        // equality would fail on the first and miss a lost sign on the second.
        EXPECT_EQ(std::bit_cast<uint32_t>(prefs.getFloat(key, 7.0f)), std::bit_cast<uint32_t>(floats[i]))
            << key;
        // Getting the fallback 7 means there is no int under this key. The value 1.0f is the
        // likely one to slip, if it were written as a bare 1.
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
    // Setting another type replaces the value instead of adding a second one, so getInt goes back
    // to its fallback.
    prefs.setFloat("k", 1.5f);
    EXPECT_EQ(prefs.getInt("k", -1), -1);
    EXPECT_EQ(prefs.getFloat("k"), 1.5f);
    prefs.setString("k", "three");
    EXPECT_EQ(prefs.getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("k"), "three");
    prefs.setInt("other", 1);
    ASSERT_TRUE(prefs.save());
    // In the file, each key holds an object whose single member is named after the type.
    EXPECT_EQ(prefs.dump(), nlohmann::json::parse(R"({"k": {"string": "three"}, "other": {"int": 1}})"));

    prefs.deleteKey("k");
    EXPECT_FALSE(prefs.hasKey("k"));
    EXPECT_TRUE(prefs.hasKey("other"));
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("other"));
    prefs.saveIfDirty();
    prefs.flush();
    EXPECT_EQ(Preferences(file()).dump(), nlohmann::json::object());
}

TEST_F(PreferencesTest, ChangesReachDiskAtTheEndOfTheFrameOnly) {
    // Neither folder exists yet; the save has to create both.
    Preferences prefs(folder / "new" / "folder" / "prefs.json");
    prefs.saveIfDirty();
    EXPECT_FALSE(std::filesystem::exists(prefs.file())) << "nothing changed, nothing written";
    prefs.setInt("AvatarId", 2);
    EXPECT_FALSE(std::filesystem::exists(prefs.file()));
    prefs.saveIfDirty();
    prefs.flush();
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
        // The change is tried and fails once, and the flush after these frames makes sure that the
        // outcome is known. The next five frames then show that a known failure is not tried again
        // while nothing has changed.
        for (int frame = 0; frame < 5; ++frame) prefs.saveIfDirty();
        prefs.flush();
        for (int frame = 0; frame < 5; ++frame) prefs.saveIfDirty();
        prefs.flush();
    }
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << "one line, not one per frame";
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(Preferences(file()).getInt("song"), 1);

    // The injected failure has ended, and this new change is what allows another attempt.
    prefs.setInt("song", 3);
    prefs.saveIfDirty();
    prefs.flush();
    EXPECT_EQ(Preferences(file()).getInt("song"), 3);
}

TEST_F(PreferencesTest, ABurstOfFrameEndSavesEndsWithTheLastValues) {
    const std::string padding(50000, 'x');
    Preferences prefs(file());
    for (int frame = 1; frame <= 300; ++frame) {
        prefs.setInt("n", frame);
        // The text repeats the frame number, so a file mixed from two frames would show, for
        // example n 300 beside a check that starts with 299. The length gives a write time to
        // still be running when the next frame changes the values.
        prefs.setString("check", std::to_string(frame) + padding);
        prefs.saveIfDirty();
    }
    prefs.flush();
    EXPECT_FALSE(prefs.dirty());
    const Preferences reread(file());
    EXPECT_EQ(reread.getInt("n"), 300);
    EXPECT_EQ(reread.getString("check"), "300" + padding);
    EXPECT_EQ(fileCount(), 1) << "no temporary file left behind";
}

TEST_F(PreferencesTest, DestroyingTheStoreRightAfterAChangeKeepsTheChange) {
    const std::string padding(200000, 'x');
    // The first round finds no file, goes from 0 to 1 and calls saveIfDirty. The second reads 1,
    // sets 2 and calls nothing, so only the destructor can bring 2 to disk.
    for (const bool frameEnded : {true, false}) {
        SCOPED_TRACE(frameEnded ? "saved at the frame's end" : "changed only");
        {
            Preferences prefs(file());
            const int n = prefs.getInt("n") + 1;
            prefs.setInt("n", n);
            prefs.setString("check", std::to_string(n) + padding);
            if (frameEnded) prefs.saveIfDirty();
        }
        const Preferences reread(file());
        EXPECT_EQ(reread.getString("check"), std::to_string(reread.getInt("n")) + padding);
        EXPECT_EQ(reread.getInt("n"), frameEnded ? 1 : 2);
    }
}

TEST_F(PreferencesTest, AnUnwritableFolderIsOneLineAndNoRetryUntilTheNextChange) {
    // A plain file in the place of the parent folder stops even root, which permissions would not.
    writeFile(folder / "blocker", "a file where the folder should be");
    Preferences prefs(folder / "blocker" / "prefs.json");
    LogCapture capture;
    prefs.setString("ScrolledMenu", "true");
    for (int frame = 0; frame < 60; ++frame) {
        prefs.saveIfDirty();
        // Flushes at frames 0, 10 and so on up to 50, so the failure is known early and the
        // remaining frames would reveal any retry.
        if (frame % 10 == 0) prefs.flush();
    }
    prefs.flush();
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << "one line, written on the main thread";
    EXPECT_TRUE(capture.contains("blocker"));
    EXPECT_TRUE(prefs.dirty()) << "the change is still unsaved";

    prefs.setInt("AvatarId", 3);
    for (int frame = 0; frame < 60; ++frame) prefs.saveIfDirty();
    // The second change adds exactly one more line, however many frames follow it.
    prefs.flush();
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 2) << "a new change tries once more";
}

TEST_F(PreferencesTest, AMissingFileIsAnEmptyStoreWithoutWarning) {
    LogCapture capture;
    const Preferences prefs(file());
    EXPECT_EQ(prefs.dump(), nlohmann::json::object());
    // A first start is normal, so nothing is logged at any level.
    EXPECT_EQ(capture.lines().size(), 0u);
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideWithOneWarning) {
    // Numbers beyond a double's range are damage too: they cannot be held.
    const char* damaged[] = {
        "{\"a\": {\"int\": 3}",         "not json", "", "[{\"a\": {\"int\": 3}}]", "{\"A\": 1e400}",
        "{\"A\": {\"float\": -1e400}}", "42"};
    for (const char* text : damaged) {
        // Also removes the copy set aside in the round before, so each text gets the plain
        // .damaged name.
        std::filesystem::remove_all(folder);
        writeFile(file(), text);
        LogCapture capture;
        const Preferences prefs(file());
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << text;
        EXPECT_EQ(capture.count(file().string(), LogLevel::Warning), 1) << text;
        EXPECT_EQ(prefs.dump(), nlohmann::json::object()) << text;
        // Starting empty does not count as a change, so no empty file is written in place of the
        // damaged one.
        EXPECT_FALSE(prefs.dirty()) << text;
        EXPECT_FALSE(std::filesystem::exists(file())) << text;
        EXPECT_EQ(readFile(folder / "prefs.json.damaged"), text);
    }

    // An earlier damaged copy is never overwritten.
    writeFile(file(), "again");
    // The last round left its "42" under the plain name, so this copy has to take the suffix .1.
    Preferences prefs(file());
    EXPECT_EQ(readFile(folder / "prefs.json.damaged"), "42");
    EXPECT_EQ(readFile(folder / "prefs.json.damaged.1"), "again");
}

TEST_F(PreferencesTest, APartlyBadFileKeepsItsGoodValues) {
    // Three of the nine entries are good. The others have a value of the wrong type, a fraction, a
    // number above the int limit of 2147483647, no type at all, two types, or a type the store
    // does not have.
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
    // Six bad entries share one warning, which names at least the first of them.
    EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1);
    EXPECT_EQ(capture.count("\"wrongType\"", LogLevel::Warning), 1);
    EXPECT_EQ(prefs.getInt("LENGUAGE"), 1);
    EXPECT_EQ(prefs.getFloat("MenuYPos"), -2.5f);
    EXPECT_EQ(prefs.getString("name"), "Ana");
    EXPECT_EQ(prefs.dump().size(), 3u);
    EXPECT_EQ(readFile(folder / "prefs.json.damaged"), text) << "nothing is lost";

    // The test sets nothing here. The silent reload below shows that the bad entries are no longer
    // in prefs.json.
    prefs.saveIfDirty();
    prefs.flush();
    LogCapture reload;
    EXPECT_EQ(Preferences(file()).dump(), prefs.dump());
    EXPECT_EQ(reload.lines().size(), 0u);
}

TEST_F(PreferencesTest, ASpecialFileIsNeitherWaitedOnNorReplaced) {
    const std::filesystem::path fifo = folder / "fifo.json";
    // Opening a FIFO for reading normally waits until someone opens it for writing, which never
    // happens here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path subfolder = folder / "folder.json";
    std::filesystem::create_directory(subfolder);
    for (const std::filesystem::path& special : {fifo, subfolder, std::filesystem::path("/dev/null")}) {
        // Noted before the store touches the path. A save that renamed a new file over it would
        // turn it into a regular file.
        const auto type = std::filesystem::status(special).type();
        LogCapture capture;
        Preferences prefs(special);  // a FIFO with no writer must not stop the start
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << special;
        prefs.setInt("a", 1);
        EXPECT_FALSE(prefs.save()) << special;
        EXPECT_EQ(std::filesystem::status(special).type(), type) << special << " is left as it is";
    }
    // The two entries are the FIFO and the subfolder made above.
    EXPECT_EQ(fileCount(), 2) << "no temporary file is left behind";
}

TEST_F(PreferencesTest, ASymlinkIsFollowedAndStaysALink) {
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    for (const bool targetExists : {true, false}) {
        const std::filesystem::path target = elsewhere / (targetExists ? "kept.json" : "new.json");
        const std::filesystem::path link = folder / (targetExists ? "kept-link.json" : "new-link.json");
        if (targetExists) writeFile(target, R"({"a": {"int": 1}})");
        // A relative link is resolved from the folder that holds it, so this leads to elsewhere/
        // whatever the working directory is. In the second round the target does not exist yet,
        // and the save must create it there.
        std::filesystem::create_symlink(std::filesystem::path("elsewhere") / target.filename(), link);
        Preferences prefs(link);
        EXPECT_EQ(prefs.getInt("a"), targetExists ? 1 : 0);
        prefs.setInt("a", 2);
        ASSERT_TRUE(prefs.save());
        // A rename onto the link's own path would put a regular file in its place.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(Preferences(target).getInt("a"), 2);
    }
}

TEST_F(PreferencesTest, UnfinishedSavesOfEndedRunsAreRemovedAtStart) {
    // The child exits at once and is waited for, so its id then belongs to no process. Without the
    // wait it would remain as a zombie, and its id would still look alive.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    // A temporary file is named after the target, then the id of the process that writes it, then
    // a number. The parent of this test is still running, so the name with its id must be kept.
    const std::string dead = "prefs.json.tmp-" + std::to_string(ended) + "-3";
    const std::string live = "prefs.json.tmp-" + std::to_string(::getppid()) + "-0";
    // Names that must stay: another file's temporary, one whose id is no number, and a damaged
    // copy.
    const char* others[] = {
        "other.json.tmp-"
        "1-0",
        "prefs.json.tmp-x-0", "prefs.json.damaged"};
    for (const std::string& name : {dead, live}) writeFile(folder / name, "{");
    for (const char* name : others) writeFile(folder / name, "{");
    writeFile(file(), R"({"a": {"int": 4}})");

    const Preferences prefs(file());
    EXPECT_EQ(prefs.getInt("a"), 4);
    EXPECT_FALSE(std::filesystem::exists(folder / dead));
    EXPECT_TRUE(std::filesystem::exists(folder / live)) << "a running writer may be mid-save";
    for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

TEST_F(PreferencesTest, AKillInTheMiddleOfASaveLeavesAWholeFile) {
    // The fixed seed gives the same delays in each run, though the moment a kill lands still
    // varies.
    std::mt19937 random(7);
    const std::string padding(20000, 'x');
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            Preferences prefs(file());
            // The child goes on from the number last saved and never leaves this loop, so it
            // cannot run on into the rest of the test. Only the kill ends it.
            for (int i = prefs.getInt("n");; ++i) {
                prefs.setInt("n", i + 1);
                prefs.setString("check", std::to_string(i + 1) + padding);
                prefs.save();
            }
        }
        // Waits from 0 to 2999 microseconds, so kills fall at different points of a save, or
        // before the first one.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);

        // The child has been waited for by now, so its id is free and loading can remove the
        // temporary file it left.
        LogCapture capture;
        const Preferences prefs(file());
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 0) << "kill " << kill;
        // An early kill may come before any save has finished. Then there is no file and nothing
        // to compare, which is also why the count below may be 0.
        if (prefs.hasKey("n")) {
            EXPECT_EQ(prefs.getString("check"), std::to_string(prefs.getInt("n")) + padding)
                << "kill " << kill;
        }
        EXPECT_LE(fileCount(), 1) << "kill " << kill << ": the killed run's temporary file is gone";
    }
}

TEST_F(PreferencesTest, ThePathComesFromTheFlagThenTheEnvironmentThenTheDataFolder) {
    const DataPaths paths(folder);
    ScopedEnv env("TOYCOMPUTER_PREFS", "/tmp/from-env.json");
    // The variable is set as well, so this shows that the flag wins over it.
    EXPECT_EQ(Preferences::resolvePath("/tmp/from-flag.json", paths), "/tmp/from-flag.json");
    EXPECT_EQ(Preferences::resolvePath(std::nullopt, paths), "/tmp/from-env.json");
    // Takes the variable away, which leaves only the data folder to decide.
    ScopedEnv cleared("TOYCOMPUTER_PREFS", std::nullopt);
    EXPECT_EQ(Preferences::resolvePath(std::nullopt, paths), folder / "prefs.json");
}

}  // namespace toy
