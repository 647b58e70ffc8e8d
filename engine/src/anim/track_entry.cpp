/*
 * Keeps the clock of one playing animation, maps it to a time within the animation and reports
 * completed passes.
 */
#include "toy/anim/track_entry.h"

#include <algorithm>
#include <cmath>

namespace toy {

float TrackEntry::animationTime() const {
    const float d = duration();
    if (d <= 0) return 0;
    return loop_ ? std::fmod(trackTime_, d) : std::min(trackTime_, d);
}

// Returns true once per call however many passes it covers: at 0.9 of a looping animation of
// length 1, a step of 2.2 reaches 3.1 and reports once. Without looping only the first pass
// counts, and a zero length counts as one pass.
bool TrackEntry::advance(float dt) {
    trackTime_ += dt;
    mixTime_ += dt;
    const float d = duration();
    int completions = d > 0 ? int(trackTime_ / d) : 1;
    if (!loop_) completions = std::min(completions, 1);
    if (completions <= completions_) return false;
    completions_ = completions;
    return true;
}

}  // namespace toy
