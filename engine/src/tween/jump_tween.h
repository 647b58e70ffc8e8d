// JumpTween: moves a position to an end point in one or more hops. The way
// along follows the tween's ease; each hop is a parabola of `power` height in
// even time slices, so the last one lands exactly on the end point.
#pragma once

#include <functional>

#include "toy/core/math.h"
#include "tween/tween.h"

namespace toy {

class JumpTween final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    JumpTween(Getter getter, Setter setter, const Vec3& end, float power, int jumps, float duration);

protected:
    void begin() override;
    void render(float time, int loop, bool events) override;

private:
    Getter get_;
    Setter set_;
    Vec3 start_{0};
    Vec3 end_;
    float power_;
    int jumps_;
};

}  // namespace toy
