/*
 * Pins down the static helpers of Tools, from number runs and shuffles to colours, geometry, text,
 * logging and a web probe. Many of the tests walk a table and stream the row's input into the
 * failure message, so a failing row names itself. Some helpers act on a harness that is never
 * passed to them: the shuffle follows its seed, and PrintException reaches its log, preferences
 * and quit request. Such a test must create the harness before the call and keep it alive through
 * it.
 */
#include "shell/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/platform/local_http_server.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace {

using Helpers::Tools;

TEST(ToolsTest, ConsecutiveNumbersRunTowardsTheEndWithoutIt) {
    struct Case {
        int init, end;
        std::vector<int> want;
    };
    // The start is included and the end is not, in both directions: {5, 2} counts 5, 4, 3. Equal
    // bounds give an empty list, not a single number.
    const Case cases[] = {
        {0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {5, 2, {5, 4, 3}},
        {3, 3, {}},
        {-2, 1, {-2, -1, 0}},
        {1, -2, {1, 0, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tools::GenerateConsecutiveNumbers(c.init, c.end), c.want) << c.init << ", " << c.end;
}

// ShuffleNumbers takes no seed, so the order comes from the harness alive around it. A new harness
// for each call starts the random sequence afresh, which makes two calls with one seed comparable.
std::vector<int> shuffledWithSeed(uint64_t seed) {
    toy::testing::Harness h({.seed = seed});
    std::vector<int> numbers = Tools::GenerateConsecutiveNumbers(0, 20);
    Tools::ShuffleNumbers(numbers);
    return numbers;
}

TEST(ToolsTest, ShuffleRepeatsWithTheSeedAndKeepsTheNumbers) {
    const std::vector<int> first = shuffledWithSeed(7);
    EXPECT_EQ(shuffledWithSeed(7), first);
    EXPECT_NE(shuffledWithSeed(8), first);
    EXPECT_NE(first, Tools::GenerateConsecutiveNumbers(0, 20));
    // Sorting a copy and comparing it with the full run shows that no number was lost or doubled.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Tools::GenerateConsecutiveNumbers(0, 20));

    toy::testing::Harness h;
    std::vector<int> one{42}, none;
    Tools::ShuffleNumbers(one);
    Tools::ShuffleNumbers(none);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_TRUE(none.empty());
}

// A shuffle that draws from the whole array, or never leaves an element in place,
// makes some orders more likely than others.
TEST(ToolsTest, ShuffleMakesEveryOrderEquallyLikely) {
    // One harness serves all runs, so the random sequence goes on from shuffle to shuffle; a new
    // one with the same seed each time would repeat a single order.
    toy::testing::Harness h;
    std::map<std::vector<int>, int> seen;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> numbers{0, 1, 2};
        Tools::ShuffleNumbers(numbers);
        ++seen[numbers];
    }
    EXPECT_EQ(seen.size(), 6u);
    // Three numbers have six orders, so 6000 runs should give about 1000 of each. Drawing from the
    // whole array at every step has 27 equally likely paths, 4 or 5 to an order, hence counts near
    // 889 or 1111, outside the 90 allowed. Never leaving an element in place would reach only two
    // orders.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, runs / 6, 90) << order[0] << order[1] << order[2];
}

TEST(ToolsTest, HexColoursParseByPairs) {
    struct Case {
        std::string hex;
        toy::Color want;
    };
    // Markers are dropped even when repeated, then pairs are read from the left: D8 is 216 and 3A
    // is 58. Alpha is read only when exactly eight characters remain, so the nine of "#102030405"
    // give alpha 1 and not 0x40. " FFF FF" splits into " F", "FF", " F" and a spare "F", which
    // makes 15, 255, 15.
    const Case cases[] = {
        {"#FFD83A", {1, 216 / 255.0f, 58 / 255.0f, 1}},
        {"#00000080", {0, 0, 0, 128 / 255.0f}},
        {"0x00000080", {0, 0, 0, 128 / 255.0f}},
        {"#FFFFFF", toy::Color::white()},
        {"ffd83a", {1, 216 / 255.0f, 58 / 255.0f, 1}},
        {"#FFFFFF8", toy::Color::white()},  // seven left: the seventh is ignored
        {"#102030405", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}},
        {" FFF FF", {15 / 255.0f, 1, 15 / 255.0f, 1}},  // white space around a pair
        {"0x#0x336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
    };
    for (const auto& c : cases) {
        const toy::Color got = Tools::hexToColor(c.hex);
        EXPECT_FLOAT_EQ(got.r, c.want.r) << c.hex;
        EXPECT_FLOAT_EQ(got.g, c.want.g) << c.hex;
        EXPECT_FLOAT_EQ(got.b, c.want.b) << c.hex;
        EXPECT_FLOAT_EQ(got.a, c.want.a) << c.hex;
    }
}

TEST(ToolsTest, TextThatIsNoColourGivesWhiteAndAWarning) {
    // "#  0000" holds a pair of nothing but spaces, and "#FF-100" the pair "-1", which must not
    // pass as a signed number.
    for (const std::string bad : {"", "#FFF", "#GG0000", "#FF00ZZ", "#  0000", "#FF-100"}) {
        toy::LogCapture log;
        EXPECT_EQ(Tools::hexToColor(bad), toy::Color::white()) << bad;
        EXPECT_EQ(log.count("is not a colour", toy::LogLevel::Warning), 1) << bad;
    }
}

TEST(ToolsTest, AngleIsSignedByTheDirectionsHeight) {
    struct Case {
        toy::Vec2 from, to;
        float want;
    };
    // The sign follows to.y - from.y, and a level direction to the left counts as +180. The last
    // row dips just below that: a slope of 0.001 is about 0.0573 degrees, so the angle jumps to
    // -179.9427.
    const Case cases[] = {
        {{0, 0}, {1, 1}, 45},   {{0, 0}, {1, -1}, -45}, {{3, 3}, {3, 3}, 0},
        {{0, 0}, {0, 2}, 90},   {{0, 0}, {0, -2}, -90}, {{2, 3}, {1, 3}, 180},
        {{1, 1}, {0, 0}, -135}, {{-1, 5}, {4, 5}, 0},   {{0, 0}, {-1, -1e-3f}, -179.9427f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Tools::AngleBetweenVector2(c.from, c.to), c.want, 1e-2f)
            << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ")";
}

TEST(ToolsTest, SegmentsCrossInsideOrAtTheirEnds) {
    struct Case {
        const char* what;
        toy::Vec2 p1, p2, p3, p4;
        bool crosses;
        toy::Vec2 at;
    };
    // Starting value of the out parameter, away from all the segments. Finding it unchanged shows
    // that a miss leaves the caller's point alone.
    const toy::Vec2 untouched{-99, -99};
    // Parallel and collinear segments count as not crossing, even end to end with one common
    // point, while segments of different directions that share an end do cross. In the row of
    // overlapping boxes the second segment stops at (1.2, 0.9), still below the diagonal y = x.
    const Case cases[] = {
        {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"an X, second reversed", {0, 0}, {2, 2}, {2, 0}, {0, 2}, true, {1, 1}},
        {"off centre", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, {1, 0}},
        {"a T touching the middle", {0, 0}, {2, 0}, {1, 0}, {1, 1}, true, {1, 0}},
        {"shared end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
        {"boxes overlap, lines miss", {0, 0}, {2, 2}, {2, 0}, {1.2f, 0.9f}, false, untouched},
        {"far apart", {0, 0}, {1, 1}, {5, 5}, {6, 4}, false, untouched},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, untouched},
        {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, untouched},
        {"collinear, end to end", {0, 0}, {1, 0}, {1, 0}, {2, 0}, false, untouched},
        {"would cross if longer", {0, 0}, {1, 1}, {0, 3}, {3, 0}, false, untouched},
    };
    for (const auto& c : cases) {
        toy::Vec2 at = untouched;
        EXPECT_EQ(Tools::lineIntersection(c.p1, c.p2, c.p3, c.p4, at), c.crosses) << c.what;
        EXPECT_NEAR(at.x, c.at.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, c.at.y, 1e-5f) << c.what;
    }
}

TEST(ToolsTest, TextConversions) {
    struct Case {
        std::string text, upper, plain;
    };
    // Only the first letter may change case, also when it takes several bytes, as ñ does. Removing
    // marks keeps the case and handles both composed letters and a separate combining mark, here
    // U+0308 after the u.
    const Case cases[] = {
        {"a", "A", "a"},
        {"hola", "Hola", "hola"},
        {"", "", ""},
        {"Canción", "Canción", "Cancion"},
        {"ñandú", "Ñandú", "nandu"},
        {"élan vital", "Élan vital", "elan vital"},
        {"pingu\u0308ino", "Pingu\u0308ino", "pinguino"},  // an already decomposed mark
        {"ÅÇÕ 123", "ÅÇÕ 123", "ACO 123"},
        {"1abc", "1abc", "1abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tools::FirstLetterToUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(Tools::RemoveDiacritics(c.text), c.plain) << c.text;
    }
    toy::LogCapture log;
    // The byte 0xff cannot occur in UTF-8. Both helpers hand such text back unchanged and warn
    // once each, hence the count of 2.
    const std::string broken = "ab\xff";
    EXPECT_EQ(Tools::RemoveDiacritics(broken), broken);
    EXPECT_EQ(Tools::FirstLetterToUpper("\xff"), "\xff");
    EXPECT_EQ(log.count("is not UTF-8 text", toy::LogLevel::Warning), 2);
}

TEST(ToolsTest, PrintIntArrayWritesOneLineEach) {
    toy::LogCapture log;
    Tools::PrintIntArray({3, -1, 20});
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "3");
    EXPECT_EQ(log.lines()[1].text, "-1");
    EXPECT_EQ(log.lines()[2].text, "20");
}

TEST(ToolsTest, PrintExceptionLogsSavesAndAsksToQuit) {
    toy::testing::Harness h;
    h.world().prefs().setInt("PlayedMinigames", 4);
    EXPECT_FALSE(h.world().quitRequested());
    Tools::PrintException("no way out");
    EXPECT_EQ(h.log().count("no way out", toy::LogLevel::Error), 1);
    EXPECT_TRUE(h.world().quitRequested());
    // Read through a second Preferences opened on the file, so the 4 must have reached the disk
    // and not just the world's own copy.
    EXPECT_EQ(toy::Preferences(h.prefsFile()).getInt("PlayedMinigames"), 4);
}

TEST(ToolsTest, ReachabilityNeedsASuccessAndTheMarkerInTheFirstBytes) {
    using toy::testing::LocalHttpServer;
    const std::string marker = "<title>home</title>";
    // Each page isolates one condition. /odd shows that an unusual 2xx status is enough, /gone has
    // the marker but no success, and /portal succeeds without the marker, as a login page would.
    // /late puts kReachabilityBytes spaces in front, so its marker begins just past the part that
    // counts.
    const LocalHttpServer server({
        {"/up", LocalHttpServer::response(200, "<html><head>" + marker + "</head></html>")},
        {"/odd", LocalHttpServer::response(299, marker)},
        {"/late", LocalHttpServer::response(200, std::string(Tools::kReachabilityBytes, ' ') + marker)},
        {"/portal", LocalHttpServer::response(200, "<html>please log in</html>")},
        {"/gone", LocalHttpServer::response(404, marker)},
        {"/empty", LocalHttpServer::response(204, "")},
    });
    struct Case {
        std::string page;
        bool available;
    };
    // The last two rows get no response at all; a refused connection and a malformed address must
    // both come back as plain false.
    const Case cases[] = {
        {server.url("/up"), true},
        {server.url("/odd"), true},
        {server.url("/late"), false},
        {server.url("/portal"), false},
        {server.url("/gone"), false},
        {server.url("/empty"), false},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::refusingPort()) + "/", false},
        {"not a web address", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tools::internetNetworkAvailable(c.page, marker), c.available) << c.page;
}

}  // namespace
