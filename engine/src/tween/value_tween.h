// ValueTween: drives one value (float, int, vectors, colour) from what its
// getter reads when the tween starts to an end value, through its setter.
// Progress beyond 0..1 (back, elastic, incremental loops) extrapolates.
#pragma once

#include <cmath>
#include <functional>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "tween/tween.h"

namespace toy {
namespace tweenmath {

// a at 0, b at 1, exactly.
template <class T>
T blend(const T& a, const T& b, float p) {
    return a * (1 - p) + b * p;
}
inline int blend(int a, int b, float p) { return int(std::lround(float(a) * (1 - p) + float(b) * p)); }
inline Color blend(const Color& a, const Color& b, float p) {
    return {blend(a.r, b.r, p), blend(a.g, b.g, p), blend(a.b, b.b, p), blend(a.a, b.a, p)};
}

template <class T>
T add(const T& a, const T& b) {
    return a + b;
}
inline Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

}  // namespace tweenmath

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : Tween(duration), get_(std::move(getter)), set_(std::move(setter)), end_(end) {}

protected:
    void begin() override {
        start_ = get_();
        if (relative()) end_ = tweenmath::add(start_, end_);
    }
    void render(float time, int loop, bool) override {
        float p = eased(loopProgress(time, loop));
        if (loopType() == LoopType::Incremental) p += float(loop);
        set_(tweenmath::blend(start_, end_, p));
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
};

}  // namespace toy
