// IntervalTween: a tween that changes nothing; its time and callbacks are
// the point (delayed calls).
#pragma once

#include "tween/tween.h"

namespace toy {

class IntervalTween final : public Tween {
public:
    explicit IntervalTween(float duration) : Tween(duration) {}

protected:
    void render(float, int, bool) override {}
};

}  // namespace toy
