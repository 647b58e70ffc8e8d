/*
 * Finds a colour by sampling two independent key lists, one for colour and one for alpha, each
 * with its own times. Keys are stored as given and scanned in full for each sample.
 */
#include "toy/render/gradient.h"

#include <algorithm>

namespace toy {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The keys' value at `time`; keys need not be sorted.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float time, Value none, Get get) {
    if (keys.empty()) return none;
    const Key* before = nullptr;
    const Key* after = nullptr;
    // One pass finds the nearest key on each side. Keys at 0 and 1 sampled at 0.25 give a quarter
    // of the way between them.
    for (const Key& k : keys) {
        if (k.time <= time && (!before || k.time >= before->time)) before = &k;
        if (k.time >= time && (!after || k.time < after->time)) after = &k;
    }
    if (!before) return get(*after);
    // A time exactly on a key makes both sides meet, and the division below would be by zero.
    if (!after || after->time <= before->time) return get(*before);
    return lerp(get(*before), get(*after), (time - before->time) / (after->time - before->time));
}

}  // namespace

Gradient Gradient::between(const Color& from, const Color& to) {
    Gradient g;
    g.colorKeys = {{from, 0}, {to, 1}};
    // evaluate replaces the colour's own alpha, so the alphas need keys too.
    g.alphaKeys = {{from.a, 0}, {to.a, 1}};
    return g;
}

void Gradient::setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::evaluate(float time) const {
    const Color color = sample(colorKeys, time, Color::white(), [](const ColorKey& k) { return k.color; });
    const float alpha = sample(alphaKeys, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return color.withAlpha(alpha);
}

}  // namespace toy
