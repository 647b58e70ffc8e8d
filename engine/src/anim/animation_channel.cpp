/*
 * Interpolates one property between time-sorted keys, holding the end values outside them; the key
 * list must not be empty.
 */
#include "toy/anim/animation_channel.h"

#include <algorithm>

namespace toy {

AnimationChannel::AnimationChannel(int part, AnimProperty property, std::vector<Key> keys)
    : part_(part), property_(property), keys_(std::move(keys)) {}

float AnimationChannel::valueAt(float time) const {
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than time; where inner keys share a time, the last of them starts
    // the segment, making a jump.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * evaluate(a.ease, (time - a.time) / span);
}

}  // namespace toy
