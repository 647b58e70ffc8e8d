/*
 * Captures the starting rotation in begin and derives every later one from it and the progress, in
 * the way the mode selects.
 */
#include "tween/rotation_tween.h"

namespace toy {

RotationTween::RotationTween(Getter getter, Setter setter, const Vec3& degrees, RotateMode mode,
                             float duration)
    : Tween(duration), get_(std::move(getter)), set_(std::move(setter)), degrees_(degrees), mode_(mode) {}

void RotationTween::begin() {
    start_ = get_();
    startDegrees_ = eulerFromQuat(start_);
    const bool addMode = mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd;
    // The add modes already apply the degrees on top of the start, so adding them here would count
    // it twice.
    if (relative() && !addMode) degrees_ += startDegrees_;
    end_ = quatFromEuler(degrees_);
}

void RotationTween::render(float time, int loop, bool) {
    float p = eased(loopProgress(time, loop));
    if (loopType() == LoopType::Incremental) p += float(loop);
    switch (mode_) {
        case RotateMode::Fast:
            set_(p == 1 ? end_ : glm::slerp(start_, end_, p));
            break;
        case RotateMode::FastBeyond360:
            // Blending angles instead of quaternions keeps whole turns: 720 degrees spins twice,
            // where slerp sees only the final orientation.
            set_(quatFromEuler(startDegrees_ + (degrees_ - startDegrees_) * p));
            break;
        case RotateMode::WorldAxisAdd:
            // A factor on the left turns about the outer axes; on the right, about the rotation's
            // own.
            set_(quatFromEuler(degrees_ * p) * start_);
            break;
        case RotateMode::LocalAxisAdd:
            set_(start_ * quatFromEuler(degrees_ * p));
            break;
    }
}

}  // namespace toy
