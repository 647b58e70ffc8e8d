// Pixel blends of the software canvas over runs of 4-byte pixels (alpha in the last
// byte), each rounding exactly as the one-pixel rule it is named after, so that a run
// gives the same bytes whichever way it is cut. Runs are worked four pixels at a time;
// the pixels left over, and runs shorter than four, one at a time.
#pragma once

#include <cstdint>

namespace toy::pixel_blend {

// The tint and what of it applies, for `exact`.
struct Tint {
    uint32_t c[4] = {255, 255, 255, 255};  // in the target's byte order
    bool color = false, alpha = false;

    static Tint of(uint32_t packed, bool color, bool alpha) {
        Tint t;
        for (int i = 0; i < 4; ++i) t.c[i] = (packed >> (8 * i)) & 0xFF;
        t.color = color;
        t.alpha = alpha;
        return t;
    }
    bool none() const { return !color && !alpha; }
};

// One pixel of each blend below.
// x / 255 for x up to 255 * 255, exactly.
inline uint32_t div255(uint32_t x) { return (x * 0x8081u) >> 23; }

inline uint32_t channel(uint32_t p, int i) { return (p >> (8 * i)) & 0xFF; }

inline void shifted(uint32_t& dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return;
    if (a == 255) {
        dst = src;
        return;
    }
    const uint32_t d = dst, rest = 255 - a;
    uint32_t out = (((a * 255) >> 8) + ((channel(d, 3) * rest) >> 8)) << 24;
    for (int i = 0; i < 3; ++i)
        out |= (((channel(src, i) * a) >> 8) + ((channel(d, i) * rest) >> 8)) << (8 * i);
    dst = out;
}

inline void toward(uint32_t& dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return;
    const uint32_t s1 = src & 0xFF00FFu, s = src & 0xFF00u;
    if (a == 255) {
        dst = 0xFF000000u | s | s1;
        return;
    }
    uint32_t d = dst;
    const uint32_t da = a + ((d >> 24) * (a ^ 0xFFu) >> 8);
    uint32_t d1 = d & 0xFF00FFu;
    d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FFu;
    d &= 0xFF00u;
    d = (d + ((s - d) * a >> 8)) & 0xFF00u;
    dst = d1 | d | da << 24;
}

inline void exact(uint32_t& dst, uint32_t src, const Tint& tint) {
    if (tint.none()) {
        const uint32_t a = src >> 24;
        if (a == 255) {
            dst = src;
            return;
        }
        if (a == 0) return;
    }
    uint32_t s[4] = {channel(src, 0), channel(src, 1), channel(src, 2), channel(src, 3)};
    if (tint.color)
        for (int i = 0; i < 3; ++i) s[i] = div255(s[i] * tint.c[i]);
    if (tint.alpha) s[3] = div255(s[3] * tint.c[3]);
    if (s[3] < 255)
        for (int i = 0; i < 3; ++i) s[i] = div255(s[i] * s[3]);
    const uint32_t d = dst, rest = 255 - s[3];
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) out |= (s[i] + div255(rest * channel(d, i))) << (8 * i);
    dst = out;
}

// Plain colour and untinted pictures: each channel src * a + dst * (255 - a), both
// shifted down by 8 bits (alpha as if the source's were 255); a pixel of no alpha leaves
// the target, one of full alpha replaces it.
void shifted(uint32_t* dst, const uint32_t* src, int n);
// The same with one colour for every pixel.
void shiftedFlat(uint32_t* dst, uint32_t color, int n);

// Untinted pictures whose last step before changed the order of red and blue: each
// channel moved toward the source by (src - dst) * a, shifted down by 8 bits.
void toward(uint32_t* dst, const uint32_t* src, int n);

// Tinted pictures and blended rectangles: the source tinted and premultiplied, each step
// divided by 255 exactly, then laid over the target. Untinted, an opaque texel replaces
// the target and a clear one leaves it, which is what the arithmetic gives too.
void exact(uint32_t* dst, const uint32_t* src, int n, const Tint& tint);
// The same with one colour for every pixel.
void exactFlat(uint32_t* dst, uint32_t color, int n, const Tint& tint);

}  // namespace toy::pixel_blend
