/*
 * Checks that named events are sent strictly in order and once each, and that the progress is kept
 * in the preferences under the sequence's key. What was sent is read back from the analytics file,
 * one line per event.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/analytics_sequence.h"
#include "toy/platform/analytics.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace {

using toy::testing::Harness;

// Reads the whole file again on each call, so the sizes compared below are running totals.
std::vector<std::string> sentLines(Harness& h) {
    std::vector<std::string> lines;
    std::ifstream file(h.world().system<toy::Analytics>().file());
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsSequenceTest, EachStepIsSentOnceAndOnlyRightAfterTheOneBefore) {
    Harness h;
    AnalyticsSequence funnel("tutorial_funnel", "tutorial");
    funnel.setEvents({"A", "B", "C"});
    EXPECT_EQ(funnel.state, -1);
    struct Step {
        const char* reported;
        size_t sent;
    };
    // B is refused while A is still due; A and B are then sent, the repeated A and the unknown Z
    // add nothing, and C is sent once.
    const Step steps[] = {{"B", 0}, {"A", 1}, {"B", 2}, {"A", 2}, {"Z", 2}, {"C", 3}, {"C", 3}};
    for (const Step& s : steps) {
        funnel.saveNextEvent(std::string(s.reported));
        EXPECT_EQ(sentLines(h).size(), s.sent) << "after " << s.reported;
    }
    const auto lines = sentLines(h);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(lines[i].find("tutorial_funnel"), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(std::string("\"tutorial\":\"") + "ABC"[i] + "\""), std::string::npos)
            << lines[i];
    }
    EXPECT_EQ(h.world().prefs().getInt("tutorial", -1), 2);
    // The valid indices are 0 to 2, so these two lie just outside.
    funnel.saveNextEvent(-1);
    funnel.saveNextEvent(3);
    EXPECT_EQ(sentLines(h).size(), 3u) << "indices outside the steps";

    // The progress outlives the object: a new funnel goes on from the stored step.
    h.world().prefs().setInt("tutorial", 0);
    AnalyticsSequence again("tutorial_funnel", "tutorial");
    again.setEvents({"A", "B", "C"});
    EXPECT_EQ(again.state, 0);
    again.saveNextEvent(std::string("A"));
    // Index 1 is B, the step after the stored 0. The A before it was already done, so the total
    // goes from 3 to 4.
    again.saveNextEvent(1);
    EXPECT_EQ(sentLines(h).size(), 4u);
}

}  // namespace
