/*
 * Maps linear progress to eased progress with pure functions that keep no state. evaluate pins
 * both ends and picks the formula; many in-out curves are built from their "in" half by inOut, and
 * the bounce, elastic and flash families have helpers of their own. Between the ends a result may
 * leave the range 0 to 1, as the back and elastic curves do.
 */
#include "toy/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "toy/core/math.h"

namespace toy {
namespace {

float outBounce(float t) {
    // n is d squared, which is what makes the arcs join: the first reaches n / (d * d) = 1 at t =
    // 1/d, and the second gives 0.25 + 0.75 = 1 at t = 2/d. Changing one constant alone would open
    // gaps.
    constexpr float n = 7.5625f, d = 2.75f;
    // Four arcs, each lower than the last, meeting 1 at their tops.
    const auto arc = [&](float centre, float top) { return n * (t - centre / d) * (t - centre / d) + top; };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// The decaying swing of the elastic curves, u seconds (in curve time) after the
// settled end; the shift makes it pass through the end exactly at u = 0.
float elasticSwing(float u, const EaseOptions& o, float defaultPeriod) {
    const float period = o.period > 0 ? o.period : defaultPeriod;
    // asin needs an argument of at most 1, so a smaller amplitude is raised to 1.
    const float amplitude = std::max(o.amplitude, 1.0f);
    // At u = 0 the sine equals -1/amplitude, so the swing is -1 for any amplitude: OutElastic
    // starts from 1 - 1 = 0 and InElastic arrives at 1.
    const float shift = period / (2 * kPi) * std::asin(1 / amplitude);
    return amplitude * std::pow(2.0f, -10 * std::fabs(u)) * std::sin((u - shift) * 2 * kPi / period);
}

// The first half is the "in" curve at half size and the second half is its mirror image. For the
// quad curve, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// One stroke of a flash: the value runs from the start to the end, then back,
// `flashes` times in all, each stroke shaped like the quad curve of its kind.
float flash(Ease ease, float t, const EaseOptions& o) {
    const int flashes = std::max(o.flashes, 1);
    // An odd number of strokes makes the last one a rise, so the curve finishes at the end value.
    // Two flashes give three strokes: up, down, up.
    const int strokes = 2 * flashes - 1;
    // The cap keeps a t just below 1, whose product may round up to `strokes`, in the last stroke.
    const int k = std::min(int(t * strokes), strokes - 1);
    const float u = t * strokes - k;
    float shape = u;
    if (ease == Ease::InFlash) shape = u * u;
    if (ease == Ease::OutFlash) shape = 1 - (1 - u) * (1 - u);
    if (ease == Ease::InOutFlash) shape = u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    // The low point of each return climbs toward the end with the decay.
    const float decay = std::clamp(o.flashDecay, 0.0f, 1.0f);
    const auto low = [&](int j) { return decay * float(j) / float(flashes); };
    // Even strokes rise from a low point to 1 and odd ones fall to the next low point. With two
    // flashes and full decay, stroke 1 falls to low(1) = 0.5 and stroke 2 starts from the same
    // 0.5, so the curve has no jump.
    if (k % 2 == 0) {
        const float from = low(k / 2);
        return from + (1 - from) * shape;
    }
    const float to = low(k / 2 + 1);
    return 1 - (1 - to) * shape;
}

}  // namespace

// The early returns make both ends exact where a formula only comes close: InExpo would give
// 2^-10, about 0.001, at t = 0.
float evaluate(Ease ease, float t, const EaseOptions& o) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = o.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return power(t, 2);
        case Ease::OutQuad:
            return 1 - power(1 - t, 2);
        case Ease::InOutQuad:
            return inOut(t, [](float x) { return power(x, 2); });
        case Ease::InCubic:
            return power(t, 3);
        case Ease::OutCubic:
            return 1 - power(1 - t, 3);
        case Ease::InOutCubic:
            return inOut(t, [](float x) { return power(x, 3); });
        case Ease::InQuart:
            return power(t, 4);
        case Ease::OutQuart:
            return 1 - power(1 - t, 4);
        case Ease::InOutQuart:
            return inOut(t, [](float x) { return power(x, 4); });
        case Ease::InQuint:
            return power(t, 5);
        case Ease::OutQuint:
            return 1 - power(1 - t, 5);
        case Ease::InOutQuint:
            return inOut(t, [](float x) { return power(x, 5); });
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return inOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return inOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InBack:
            // With a positive overshoot the curve first dips below 0. For s = 1 it is -0.03125 at
            // t = 0.25 and back at 0 at t = 0.5.
            return (s + 1) * power(t, 3) - s * power(t, 2);
        case Ease::OutBack:
            return 1 + (s + 1) * power(t - 1, 3) + s * power(t - 1, 2);
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            const float u = 2 * t;
            // The halves meet at 0.5 whatever s2 is: u = 1 gives 1 / 2 here, and v = -1 gives (-1
            // + 2) / 2 below.
            if (u < 1) return u * u * ((s2 + 1) * u - s2) / 2;
            const float v = u - 2;
            return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
        }
        case Ease::InElastic:
            return -elasticSwing(t - 1, o, 0.3f);
        case Ease::OutElastic:
            return 1 + elasticSwing(t, o, 0.3f);
        case Ease::InOutElastic:
            // The argument runs from -1 to 1, so the swing grows toward the middle and dies away
            // after it. At t = 0.5 it is -1, which gives 1 - 0.5 = 0.5.
            return t < 0.5f ? -elasticSwing(2 * t - 1, o, 0.45f) / 2
                            : 1 + elasticSwing(2 * t - 1, o, 0.45f) / 2;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return flash(ease, t, o);
    }
    // Reached only by a value that is none of the listed cases, which then behaves as linear.
    return t;
}

}  // namespace toy
