// An RGBA colour with float channels in [0, 1], as content and renderers use it.
// Content writes colours as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toy {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    // Parses "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' optional); none on bad input.
    static std::optional<Color> fromHex(std::string_view hex);
    std::string toHex() const;
};

Color lerp(const Color& a, const Color& b, float t);

}  // namespace toy
