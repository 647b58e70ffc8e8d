#include "toy/render/pixel_blend.h"

#include <emmintrin.h>

#include <algorithm>

namespace toy::pixel_blend {
namespace {

inline __m128i zero() { return _mm_setzero_si128(); }
inline __m128i alphas() { return _mm_set1_epi32(int(0xFF000000u)); }

inline __m128i load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline bool all(__m128i mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
// Each 32-bit lane from `yes` where `mask` is set, else from `no`.
inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
// The alpha of each of two pixels in 16-bit lanes, in all four lanes of its pixel.
inline __m128i spreadAlpha(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
}

__m128i shiftedFour(__m128i s, __m128i d) {
    const __m128i a = _mm_and_si128(s, alphas());
    const __m128i clear = _mm_cmpeq_epi32(a, zero()), full = _mm_cmpeq_epi32(a, alphas());
    if (all(full)) return s;  // four opaque pixels (most of a picture) replace the target
    const __m128i full255 = _mm_set1_epi16(255);
    // The source's alpha lane counts as 255: alpha becomes a * 255 >> 8 plus the rest.
    const __m128i opaque = _mm_or_si128(s, alphas());
    auto half = [&](__m128i sw, __m128i aw, __m128i dw) {
        const __m128i alpha = spreadAlpha(aw);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sw, alpha), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dw, _mm_sub_epi16(full255, alpha)), 8));
    };
    const __m128i low =
        half(_mm_unpacklo_epi8(opaque, zero()), _mm_unpacklo_epi8(s, zero()), _mm_unpacklo_epi8(d, zero()));
    const __m128i high =
        half(_mm_unpackhi_epi8(opaque, zero()), _mm_unpackhi_epi8(s, zero()), _mm_unpackhi_epi8(d, zero()));
    return select(clear, d, select(full, s, _mm_packus_epi16(low, high)));
}

// In 16-bit lanes: each colour channel d + ((s - d) * a >> 8), kept to its byte, which is
// what the packed 32-bit steps give channel by channel (the low 16 bits of the product
// hold the byte that ends up there); alpha a + (d * (255 - a) >> 8).
__m128i towardFour(__m128i s, __m128i d) {
    const __m128i a32 = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a32, zero()), full = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    if (all(full)) return s;
    const __m128i bytes = _mm_set1_epi16(0xFF), alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto half = [&](__m128i sw, __m128i dw) {
        const __m128i a = spreadAlpha(sw);
        const __m128i moved = _mm_and_si128(
            _mm_add_epi16(dw, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(sw, dw), a), 8)), bytes);
        const __m128i alpha =
            _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(dw, _mm_xor_si128(a, bytes)), 8));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, moved), _mm_and_si128(alphaLanes, alpha));
    };
    const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero()), _mm_unpacklo_epi8(d, zero())),
                                         half(_mm_unpackhi_epi8(s, zero()), _mm_unpackhi_epi8(d, zero())));
    return select(clear, d, select(full, _mm_or_si128(s, alphas()), out));
}

struct ExactFour {
    __m128i tints;
    bool none;

    explicit ExactFour(const Tint& tint) : none(tint.none()) {
        const short c0 = short(tint.color ? tint.c[0] : 255), c1 = short(tint.color ? tint.c[1] : 255),
                    c2 = short(tint.color ? tint.c[2] : 255), c3 = short(tint.alpha ? tint.c[3] : 255);
        tints = _mm_set_epi16(c3, c2, c1, c0, c3, c2, c1, c0);
    }
    // x / 255 in 16-bit lanes, exact for x up to 255 * 255 as (x + 1 + ((x + 1) >> 8)) >> 8;
    // a tint or premultiply by 255 leaves a channel as it is, so every pixel takes the same
    // steps as one alone.
    static __m128i div255(__m128i x) {
        const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(1));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    }
    __m128i two(__m128i s, __m128i d) const {
        const __m128i full = _mm_set1_epi16(255), alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        s = div255(_mm_mullo_epi16(s, tints));
        const __m128i a = spreadAlpha(s);
        const __m128i premultiply =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
        s = div255(_mm_mullo_epi16(s, premultiply));
        return _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
    }
    // False when the four leave the target as it is; `out` is what they make of it.
    bool four(__m128i s, __m128i d, __m128i& out) const {
        const __m128i a = _mm_and_si128(s, alphas());
        if (all(_mm_cmpeq_epi32(a, zero()))) return false;
        if (none && all(_mm_cmpeq_epi32(a, alphas()))) {
            out = s;
            return true;
        }
        out = _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero()), _mm_unpacklo_epi8(d, zero())),
                               two(_mm_unpackhi_epi8(s, zero()), _mm_unpackhi_epi8(d, zero())));
        return true;
    }
};

}  // namespace

void shifted(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, shiftedFour(load(src + i), load(dst + i)));
    for (; i < n; ++i) shifted(dst[i], src[i]);
}

void shiftedFlat(uint32_t* dst, uint32_t color, int n) {
    const uint32_t a = color >> 24;
    if (a == 0 || n <= 0) return;
    if (a == 255) {
        std::fill_n(dst, n, color);
        return;
    }
    const __m128i s = _mm_set1_epi32(int(color));
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, shiftedFour(s, load(dst + i)));
    for (; i < n; ++i) shifted(dst[i], color);
}

void toward(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, towardFour(load(src + i), load(dst + i)));
    for (; i < n; ++i) toward(dst[i], src[i]);
}

void exact(uint32_t* dst, const uint32_t* src, int n, const Tint& tint) {
    const ExactFour blend(tint);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i out;
        if (blend.four(load(src + i), load(dst + i), out)) store(dst + i, out);
    }
    for (; i < n; ++i) exact(dst[i], src[i], tint);
}

void exactFlat(uint32_t* dst, uint32_t color, int n, const Tint& tint) {
    if (n <= 0) return;
    if (tint.none() && color >> 24 == 255) {
        std::fill_n(dst, n, color);
        return;
    }
    const ExactFour blend(tint);
    const __m128i s = _mm_set1_epi32(int(color));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i out;
        if (!blend.four(s, load(dst + i), out)) return;
        store(dst + i, out);
    }
    for (; i < n; ++i) exact(dst[i], color, tint);
}

}  // namespace toy::pixel_blend
