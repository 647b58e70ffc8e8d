// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps to
// the share of the change applied. Every curve gives exactly 0 at 0 and exactly
// 1 at 1; back and elastic overshoot in between. Content names a curve by its
// enumerator name ("OutBack").
#pragma once

#include <array>
#include <cstddef>

namespace toy {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The shape parameters of the curves that take them.
struct EaseOptions {
    float overshoot = 1.70158f;  // back: how far past the end it swings (0: none)
    float amplitude = 1.0f;      // elastic: peak of the swing, at least 1
    float period = 0.0f;         // elastic: length of one swing; 0 = 0.3 (0.45 for in-out)
    int flashes = 1;             // flash: times the value reaches the end, returning to the start between
    float flashDecay = 0.0f;     // flash: 0 = every return goes all the way back; 1 = returns fade out
};

float evaluate(Ease ease, float t, const EaseOptions& options = {});

template <class E>
struct EnumNames;
template <>
struct EnumNames<Ease> {
    static constexpr std::array names{
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",     "InFlash",   "OutFlash",   "InOutFlash",
    };
};
static_assert(EnumNames<Ease>::names.size() == std::size_t(Ease::InOutFlash) + 1);

}  // namespace toy
