// Gradient: a colour along a 0..1 line, from colour keys (colour, time) and alpha keys
// (alpha, time) blended linearly between neighbouring keys; before the first key and
// after the last the end key holds. No keys: opaque white. Lines and trails use it.
#pragma once

#include <vector>

#include "toy/core/color.h"

namespace toy {

struct Gradient {
    struct ColorKey {
        Color color = Color::white();
        float time = 0;
        template <class D>
        void describe(D& d) {
            d.field("color", color).field("time", time);
        }
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        template <class D>
        void describe(D& d) {
            d.field("alpha", alpha).field("time", time);
        }
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    // From `from` at 0 to `to` at 1, colour and alpha alike.
    static Gradient between(const Color& from, const Color& to);
    void setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    Color evaluate(float time) const;

    template <class D>
    void describe(D& d) {
        d.field("colorKeys", colorKeys).field("alphaKeys", alphaKeys);
    }
};

}  // namespace toy
