// Shared by the storage tests: each test gets its own empty folder under the system's
// temporary folder (never the real data folder), removed afterwards, and quiet stderr.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include "toy/core/log.h"

namespace toy {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by the whole process, so tests with the same name in different
        // suites still get different folders; the process id keeps test programs running at the
        // same time apart.
        static std::atomic<int> counter{0};
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("toy_storage_") + test->name() + "_" + std::to_string(getpid()) + "_" +
                  std::to_string(counter++));
        // Process ids get reused, so a folder left by an earlier run that crashed could have this
        // name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        log::setQuiet(true);
    }
    void TearDown() override {
        log::setQuiet(false);
        // A test may have taken its own rights on the folder away; without them the removal below
        // would fail. This touches the folder itself, not what is inside.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }

    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes are written before
        // the method returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::optional<std::string> readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened gives nullopt, while an empty file gives an empty string.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int fileCount() const {
        // Counts direct entries, subfolders included, without descending into them.
        return int(std::distance(std::filesystem::directory_iterator(folder),
                                 std::filesystem::directory_iterator()));
    }

    std::filesystem::path folder;
};

}  // namespace toy
