/*
 * Writes events through Analytics into a temporary folder and reads the log file back, one JSON
 * object per line. The tests check the content and order of the fields, appending across instances
 * and threads, and the warnings when a write is impossible. Each test works in its own folder,
 * which keeps line counts exact.
 */
#include "toy/platform/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "toy/core/log.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side apart; removing
        // the folder first clears leftovers of an aborted run with the same id.
        folder =
            fs::temp_directory_path() / ("toy_analytics_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Reads directly from folder, so a test that logs into a subfolder has to move folder first. A
    // missing file gives an empty list, just like an empty one.
    std::vector<std::string> lines() const {
        std::ifstream in(folder / Analytics::kFileName);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    fs::path folder;
};

TEST_F(AnalyticsTest, AppendsOneJsonLinePerEventWithTypedParametersInOrder) {
    {
        Analytics analytics{DataPaths(folder / "nested")};
        analytics.logEvent("tutorial", {{"step", "menu"}, {"count", 3}, {"ratio", 0.5f}});
        // The literal is split because \xffb would be read as one longer hex escape. The lone 0xFF
        // byte is not valid UTF-8, and the newline in the name must be escaped or the event would
        // take two lines.
        analytics.logEvent("quote \"and\"\nnewline", {{"broken", std::string("a\xff"
                                                                             "b")}});
        analytics.logEvent("no_params");
    }
    // A later run appends to the same file.
    Analytics{DataPaths(folder / "nested")}.logEvent("second_run", {{"ok", 1}});

    folder /= "nested";
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    // ordered_json keeps the order in the file; plain json sorts its keys and would give count,
    // ratio, step.
    const auto first = nlohmann::ordered_json::parse(got[0]);
    EXPECT_EQ(first["event"], "tutorial");
    EXPECT_EQ(first["params"].dump(), R"({"step":"menu","count":3,"ratio":0.5})");
    EXPECT_TRUE(std::regex_match(first["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    const auto second = nlohmann::json::parse(got[1]);
    EXPECT_EQ(second["event"], "quote \"and\"\nnewline");
    // The invalid byte comes back as the three bytes of U+FFFD, the replacement character.
    EXPECT_EQ(second["params"]["broken"],
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(nlohmann::json::parse(got[2])["params"], nlohmann::json::object());
    EXPECT_EQ(nlohmann::json::parse(got[3])["event"], "second_run");
}

TEST_F(AnalyticsTest, LinesOfConcurrentWritersNeverInterleave) {
    const std::string payload(3000, 'p');
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            // A separate instance per thread, so the writers share nothing but the file.
            Analytics analytics{DataPaths(folder)};
            for (int i = 0; i < 100; ++i) analytics.logEvent("burst", {{"writer", w}, {"payload", payload}});
        });
    for (auto& t : writers) t.join();
    const auto got = lines();
    ASSERT_EQ(got.size(), 400u);
    // A torn line would fail to parse or carry a different payload. The order of the writers is
    // left open.
    for (const auto& line : got) ASSERT_EQ(nlohmann::json::parse(line)["params"]["payload"], payload);
}

TEST_F(AnalyticsTest, UnwritableFolderAndNamelessEventsAreDroppedWithOneWarning) {
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    LogCapture log;
    // A folder cannot be created below a regular file, so both events are lost, yet only the first
    // may warn.
    Analytics blocked{DataPaths(folder / "file" / "sub")};
    blocked.logEvent("a");
    blocked.logEvent("b");
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1);
    log.clear();

    // A file in the way of the log file itself.
    fs::create_directories(folder / "taken" / Analytics::kFileName);
    Analytics taken{DataPaths(folder / "taken")};
    taken.logEvent("a");
    taken.logEvent("b");
    EXPECT_EQ(log.count("Analytics: cannot open", LogLevel::Warning), 1);

    Analytics fine{DataPaths(folder)};
    fine.logEvent("");
    EXPECT_EQ(log.count("without a name", LogLevel::Warning), 1);
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace toy
