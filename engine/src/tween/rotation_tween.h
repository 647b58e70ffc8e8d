// RotationTween: turns a rotation (world or local, through a getter and a
// setter) toward an Euler target in degrees, read as its RotateMode says.
#pragma once

#include <functional>

#include "toy/core/math.h"
#include "toy/tween/rotate_mode.h"
#include "tween/tween.h"

namespace toy {

class RotationTween final : public Tween {
public:
    using Getter = std::function<Quat()>;
    using Setter = std::function<void(const Quat&)>;

    RotationTween(Getter getter, Setter setter, const Vec3& degrees, RotateMode mode, float duration);

protected:
    void begin() override;
    void render(float time, int loop, bool events) override;

private:
    Getter get_;
    Setter set_;
    Vec3 degrees_;
    RotateMode mode_;
    Quat start_ = glm::identity<Quat>();
    Quat end_ = glm::identity<Quat>();
    Vec3 startDegrees_{0};
};

}  // namespace toy
