/*
 * Reads the start once in begin, then computes each position afresh from time, so no error builds
 * up between frames.
 */
#include "tween/jump_tween.h"

#include <algorithm>
#include <cmath>

#include "toy/core/log.h"
#include "tween/value_tween.h"

namespace toy {

JumpTween::JumpTween(Getter getter, Setter setter, const Vec3& end, float power, int jumps, float duration)
    : Tween(duration),
      get_(std::move(getter)),
      set_(std::move(setter)),
      end_(end),
      power_(power),
      jumps_(jumps) {
    if (jumps < 1) {
        log::warning("a jump needs at least one hop, not ", jumps);
        jumps_ = 1;
    }
}

void JumpTween::begin() {
    start_ = get_();
    // A relative end is an offset, so it needs the start read just above.
    if (relative()) end_ += start_;
}

void JumpTween::render(float time, int loop, bool) {
    const float raw = loopProgress(time, loop);
    float p = eased(raw);
    if (loopType() == LoopType::Incremental) p += float(loop);
    // With three hops, raw = 0.5 gives hops = 1.5 and u = 0.5, where 4 * u * (1 - u) is 1, the
    // full height. At raw = 1, u is 0 and the height vanishes.
    const float hops = raw * float(jumps_);
    const float u = hops - std::floor(hops);
    Vec3 at = tweenmath::blend(start_, end_, p);
    at.y += power_ * 4 * u * (1 - u);
    set_(at);
}

}  // namespace toy
