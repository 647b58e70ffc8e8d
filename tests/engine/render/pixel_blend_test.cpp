// Runs of pixels are blended four at a time and the rest one at a time: a run must give
// the bytes of its pixels blended one by one, for every alpha and tint.
#include "toy/render/pixel_blend.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace toy {
namespace {

using pixel_blend::Tint;

// Sources with every alpha, in runs of clear and opaque pixels and mixed ones, over
// targets of any colour and alpha.
struct Pixels {
    std::vector<uint32_t> src, dst;

    Pixels() {
        std::mt19937 random(7);
        for (int a = 0; a < 256; ++a)
            for (int k = 0; k < 24; ++k) {
                const uint32_t alpha = k < 8 ? uint32_t(a) : k < 12 ? 0 : k < 16 ? 255 : random() & 0xFF;
                src.push_back((random() & 0xFFFFFF) | alpha << 24);
                dst.push_back(random());
            }
    }
};

using Run = std::function<void(uint32_t* dst, const uint32_t* src, int n)>;

// `oneColour`: the run reads only its first source pixel, so each pixel alone is given that.
void expectSameAsOneByOne(const char* name, const Run& run, bool oneColour = false) {
    const Pixels p;
    std::vector<uint32_t> runs = p.dst, single = p.dst;
    // Runs of every length up to 11, so each pixel is in a group of four and in the rest.
    for (size_t at = 0, n = 1; at < runs.size(); at += n, n = n % 11 + 1) {
        const size_t count = std::min(n, runs.size() - at);
        run(runs.data() + at, p.src.data() + at, int(count));
        for (size_t i = at; i < at + count; ++i) run(&single[i], &p.src[oneColour ? at : i], 1);
    }
    size_t differing = 0;
    for (size_t i = 0; i < runs.size(); ++i) differing += runs[i] != single[i];
    EXPECT_EQ(differing, 0u) << name;
}

TEST(PixelBlendTest, RunsBlendAsPixelsOneByOne) {
    const Tint none, color = Tint::of(0xFF30A0E0u, true, false), alpha = Tint::of(0x80FFFFFFu, false, true),
                     both = Tint::of(0x9A10C070u, true, true);
    expectSameAsOneByOne("shifted",
                         [](uint32_t* d, const uint32_t* s, int n) { pixel_blend::shifted(d, s, n); });
    expectSameAsOneByOne("toward",
                         [](uint32_t* d, const uint32_t* s, int n) { pixel_blend::toward(d, s, n); });
    for (const Tint* tint : {&none, &color, &alpha, &both})
        expectSameAsOneByOne(
            "exact", [&](uint32_t* d, const uint32_t* s, int n) { pixel_blend::exact(d, s, n, *tint); });
    // One colour over a run: the colour of the run's first source pixel.
    expectSameAsOneByOne(
        "shifted, one colour",
        [](uint32_t* d, const uint32_t* s, int n) { pixel_blend::shiftedFlat(d, s[0], n); }, true);
    for (const Tint* tint : {&none, &both})
        expectSameAsOneByOne(
            "exact, one colour",
            [&](uint32_t* d, const uint32_t* s, int n) { pixel_blend::exactFlat(d, s[0], n, *tint); }, true);
}

// The one-pixel rules themselves at the ends of alpha and on a known mix.
TEST(PixelBlendTest, ClearLeavesOpaqueReplacesAndHalfMixes) {
    struct Case {
        const char* name;
        std::function<void(uint32_t&, uint32_t)> blend;
        uint32_t half;  // 0x80204060 over 0xFF000000
    };
    const Case cases[] = {
        {"shifted", [](uint32_t& d, uint32_t s) { pixel_blend::shifted(d, s); }, 0xFD102030u},
        {"toward", [](uint32_t& d, uint32_t s) { pixel_blend::toward(d, s); }, 0xFE102030u},
        {"exact", [](uint32_t& d, uint32_t s) { pixel_blend::exact(d, s, Tint()); }, 0xFF102030u},
    };
    for (const Case& c : cases) {
        uint32_t d = 0xFF123456u;
        c.blend(d, 0x00FFFFFFu);
        EXPECT_EQ(d, 0xFF123456u) << c.name << ": clear";
        c.blend(d, 0xFF00FF00u);
        EXPECT_EQ(d, 0xFF00FF00u) << c.name << ": opaque";
        d = 0xFF000000u;
        c.blend(d, 0x80204060u);
        EXPECT_EQ(d, c.half) << c.name << ": half";
    }
}

}  // namespace
}  // namespace toy
