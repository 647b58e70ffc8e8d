/*
 * Turns numbers, colours, points and text into new values, and turns to the World, the log and the
 * network for the rest. Input that can't be used gets a fallback such as white or the unchanged
 * text. The shuffle and the package query need a current World, while PrintException() checks for
 * one. hexToColor() strips the prefixes with removeAll() and reads each channel with
 * parseHexByte().
 */
#include "shell/tools.h"

#include <utf8proc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/platform/http_client.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

namespace Helpers {

namespace {

// One left-to-right pass, like a plain text replace: "00xx" leaves "0x".
std::string removeAll(const std::string& text, std::string_view what) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, what.size(), what) == 0) {
            i += what.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Two hex digits, white space around them allowed: "FF", " f", "8 ".
std::optional<int> parseHexByte(std::string_view pair) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!pair.empty() && space(pair.front())) pair.remove_prefix(1);
    while (!pair.empty() && space(pair.back())) pair.remove_suffix(1);
    if (pair.empty()) return std::nullopt;
    int value = 0;
    for (char c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Each digit moves the earlier one up by a factor of 16: "8F" gives 8, then 8 * 16 + 15 =
        // 143. A single digit left after trimming is a value of its own, so " f" is 15.
        value =
            value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

}  // namespace

std::vector<int> Tools::GenerateConsecutiveNumbers(int init, int end) {
    const int step = end >= init ? 1 : -1;
    std::vector<int> numbers;
    numbers.reserve(size_t(std::abs(end - init)));
    // `end` is not pushed: 3 to 6 gives 3, 4, 5, and 6 to 3 gives 6, 5, 4. Equal bounds give an
    // empty list.
    for (int n = init; n != end; n += step) numbers.push_back(n);
    return numbers;
}

void Tools::ShuffleNumbers(std::vector<int>& numbers) {
    toy::Random& random = toy::World::current().random();
    const int count = int(numbers.size());
    // Slot i swaps with itself or a later slot, so the slots before i are settled. Drawing from
    // the whole list each time would make some orders likelier than others.
    for (int i = 0; i < count; ++i) std::swap(numbers[size_t(i)], numbers[size_t(random.range(i, count))]);
}

toy::Color Tools::hexToColor(std::string hex) {
    const std::string digits = removeAll(removeAll(hex, "0x"), "#");
    if (digits.size() >= 6) {
        const auto r = parseHexByte(std::string_view(digits).substr(0, 2));
        const auto g = parseHexByte(std::string_view(digits).substr(2, 2));
        const auto b = parseHexByte(std::string_view(digits).substr(4, 2));
        // Only a length of exactly 8 brings an alpha; other lengths from 6 up are opaque and their
        // extra characters are ignored. "#FF8000" gives r = 1, g = 128 / 255, about 0.502, b = 0
        // and a = 1.
        const auto a = digits.size() == 8 ? parseHexByte(std::string_view(digits).substr(6, 2)) : 255;
        if (r && g && b && a) return {*r / 255.0f, *g / 255.0f, *b / 255.0f, *a / 255.0f};
    }
    toy::log::warning("hexToColor: '", hex, "' is not a colour");
    return toy::Color::white();
}

float Tools::AngleBetweenVector2(toy::Vec2 vec1, toy::Vec2 vec2) {
    const toy::Vec2 direction = vec2 - vec1;
    // The x axis has unit length, so the product of the lengths is the direction's.
    const float length = std::sqrt(glm::dot(direction, direction));
    if (length < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos() gives NaN, hence the clamp. acos()
    // carries no sign, so the next line takes it from y: (0, 0) to (0, -2) gives acos(0) = 90
    // degrees and returns -90.
    const float unsignedAngle = std::acos(std::clamp(direction.x / length, -1.0f, 1.0f)) * 57.29578f;
    return vec2.y < vec1.y ? -unsignedAngle : unsignedAngle;
}

bool Tools::lineIntersection(toy::Vec2 p1, toy::Vec2 p2, toy::Vec2 p3, toy::Vec2 p4,
                             toy::Vec2& intersection) {
    const float Ax = p2.x - p1.x, Bx = p3.x - p4.x;
    const float Ay = p2.y - p1.y, By = p3.y - p4.y;

    // Bounding boxes first: most pairs that miss go no further.
    const float x1lo = Ax < 0 ? p2.x : p1.x, x1hi = Ax < 0 ? p1.x : p2.x;
    if (Bx > 0 ? (x1hi < p4.x || p3.x < x1lo) : (x1hi < p3.x || p4.x < x1lo)) return false;
    const float y1lo = Ay < 0 ? p2.y : p1.y, y1hi = Ay < 0 ? p1.y : p2.y;
    if (By > 0 ? (y1hi < p4.y || p3.y < y1lo) : (y1hi < p3.y || p4.y < y1lo)) return false;

    const float Cx = p1.x - p3.x, Cy = p1.y - p3.y;
    const float d = By * Cx - Bx * Cy;  // where along p1-p2, times f
    const float f = Ay * Bx - Ax * By;  // zero when parallel
    const float e = Ax * Cy - Ay * Cx;  // where along p3-p4, times f
    // d and e are compared with f before any division, and the sign of f turns the comparisons
    // round. For (0,0)-(4,4) and (0,4)-(4,0), d = -16, e = -16 and f = -32: the crossing is
    // halfway along both, at 0 + -16 * 4 / -32 = 2 on each axis.
    if (f > 0 ? (d < 0 || d > f || e < 0 || e > f) : (d > 0 || d < f || e > 0 || e < f)) return false;
    // Collinear segments that overlap pass the test above with d = e = f = 0 and would divide by
    // zero below.
    if (f == 0) return false;

    intersection = {p1.x + d * Ax / f, p1.y + d * Ay / f};
    return true;
}

std::string Tools::FirstLetterToUpper(const std::string& str) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(str.data());
    utf8proc_int32_t first = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes, utf8proc_ssize_t(str.size()), &first);
    if (length <= 0) {
        if (!str.empty()) toy::log::warning("FirstLetterToUpper: '", str, "' is not UTF-8 text");
        return str;
    }
    utf8proc_uint8_t upper[4];
    const utf8proc_ssize_t upperLength = utf8proc_encode_char(utf8proc_toupper(first), upper);
    return std::string(reinterpret_cast<const char*>(upper), size_t(upperLength)) +
           str.substr(size_t(length));
}

std::string Tools::RemoveDiacritics(const std::string& text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = utf8proc_ssize_t(text.size());
    // A null buffer makes this a measuring pass that returns the number of code points, so the
    // second call can fill a buffer of the exact size.
    const utf8proc_ssize_t count = utf8proc_decompose(bytes, size, nullptr, 0, UTF8PROC_DECOMPOSE);
    if (count < 0) {
        toy::log::warning("RemoveDiacritics: '", text, "' is not UTF-8 text");
        return text;
    }
    std::vector<utf8proc_int32_t> points(static_cast<size_t>(count));
    utf8proc_decompose(bytes, size, points.data(), count, UTF8PROC_DECOMPOSE);
    // Decomposing has split each accented letter into its base and its marks, so dropping the
    // marks leaves the base: the 7 code points of "Canción" become 8, then 7 again. Letters with
    // no decomposition stay as they are.
    std::erase_if(points, [](utf8proc_int32_t c) { return utf8proc_category(c) == UTF8PROC_CATEGORY_MN; });
    // Re-encoding composes in place: each code point's four bytes hold its UTF-8 form,
    // and one more slot holds the closing zero byte.
    points.push_back(0);
    // Composing rejoins what was split but not dropped, such as Hangul syllables.
    const utf8proc_ssize_t composed =
        utf8proc_reencode(points.data(), utf8proc_ssize_t(points.size() - 1), UTF8PROC_COMPOSE);
    if (composed < 0) return text;
    return std::string(reinterpret_cast<const char*>(points.data()), size_t(composed));
}

void Tools::PrintIntArray(const std::vector<int>& n) {
    for (int value : n) toy::log::info(value);
}

void Tools::PrintException(const std::string& error) {
    toy::log::error(error);
    // The error is logged first, so it is kept even when there is no World to save or quit.
    if (!toy::World::exists()) return;
    toy::World::current().prefs().save();
    toy::World::current().requestQuit();
}

bool Tools::checkPackageAppIsPresent(const std::string& package) {
    return toy::World::current().system<toy::Device>().isAppInstalled(package);
}

bool Tools::internetNetworkAvailable() {
    return internetNetworkAvailable(kReachabilityPage, kReachabilityMarker);
}

bool Tools::internetNetworkAvailable(const std::string& page, const std::string& marker) {
    toy::HttpOptions options;
    options.maxBodyBytes = kReachabilityBytes;
    const toy::HttpResponse response = toy::HttpClient::get(page, options);
    if (!response.succeeded()) {
        toy::log::debug("internetNetworkAvailable: ", page, " gave ", response.status, " ", response.error);
        return false;
    }
    // A successful answer isn't enough: another page, such as a network's login page, can answer
    // too, so the marker must be found. It has to lie within the first kReachabilityBytes bytes,
    // as the request asks for no more.
    return !response.body.empty() && response.body.find(marker) != std::string::npos;
}

}  // namespace Helpers
