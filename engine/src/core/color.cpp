/*
 * Converts colors between float channels and hex text, and blends two colors.
 */
#include "toy/core/color.h"

#include <algorithm>
#include <cstdio>

namespace toy {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = hexDigit(hex[i])) < 0) return std::nullopt;
    // Dividing by 15 equals doubling the digit: 8/15 is the same as 0x88/255.
    if (hex.size() == 3) return Color(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f);
    auto channel = [&](int i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
    return Color(channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f);
}

std::string Color::toHex() const {
    // Rounds to the nearest byte after clamping, so 0.5 becomes 128, written as 80.
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Holds the hash, eight digits and the terminator.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return text;
}

// t is not clamped, so values outside 0 to 1 extrapolate.
Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace toy
