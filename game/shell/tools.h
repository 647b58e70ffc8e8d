// Tools: stateless helpers shared by the minigames and the parental gate: number
// sequences and shuffles (drawn from the World's random source, so a seeded run
// repeats), a hex colour parser, a signed direction angle, a segment crossing test,
// text conversions, log shortcuts and two device queries.
#pragma once

#include <string>
#include <vector>

#include "toy/core/color.h"
#include "toy/core/math.h"

namespace Helpers {

class Tools {
public:
    Tools() = delete;

    // The page fetched by internetNetworkAvailable() and the text its first
    // kReachabilityBytes bytes hold.
    static constexpr const char* kReachabilityPage = "http://example.com/";
    static constexpr const char* kReachabilityMarker = "Example Domain";
    static constexpr int kReachabilityBytes = 80;

    // |end - init| numbers from `init` towards `end`, `end` excluded.
    static std::vector<int> GenerateConsecutiveNumbers(int init, int end);
    // Forward Fisher-Yates shuffle in place.
    static void ShuffleNumbers(std::vector<int>& numbers);
    // "#RRGGBB", "#RRGGBBAA", "0xRRGGBB"...; every "0x" and "#" is removed first.
    // Text that is not a colour: one warning and opaque white.
    static toy::Color hexToColor(std::string hex);
    // Degrees in [-180, 180] of the direction vec1 -> vec2 against +x; 0 when they coincide.
    static float AngleBetweenVector2(toy::Vec2 vec1, toy::Vec2 vec2);
    // Whether segment p1-p2 crosses segment p3-p4 (touching ends count, parallel
    // ones never do); when they cross, `intersection` is the crossing point,
    // otherwise it is left as it was.
    static bool lineIntersection(toy::Vec2 p1, toy::Vec2 p2, toy::Vec2 p3, toy::Vec2 p4,
                                 toy::Vec2& intersection);
    // UTF-8 text with its first character upper-cased.
    static std::string FirstLetterToUpper(const std::string& str);
    // UTF-8 text without its non-spacing marks: "Canción" -> "Cancion".
    static std::string RemoveDiacritics(const std::string& text);
    static void PrintIntArray(const std::vector<int>& n);
    // Logs `error`, saves the preferences and asks the program to end after this frame.
    static void PrintException(const std::string& error);
    static bool checkPackageAppIsPresent(const std::string& package);
    // Blocks until the reachability page answers (or the request times out).
    static bool internetNetworkAvailable();
    static bool internetNetworkAvailable(const std::string& page, const std::string& marker);
};

}  // namespace Helpers
