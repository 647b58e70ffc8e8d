/*
 * Keeps a tween's clock, loops and callbacks, and leaves the visible effect to the derived render.
 * Frame steps, jumps from a parent sequence and complete all work out a loop and a time, then meet
 * in playTo, which starts the tween, renders it and fires events. epoch_ changes on restart,
 * complete and kill, so a playTo interrupted by its own callback notices and stops.
 */
#include "tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toy/core/log.h"

namespace toy {
namespace {
// Float frame times add up with rounding: this close to a loop's end counts as
// reaching it, so a 0.5 s tween stepped at 1/60 s still ends in its 30th frame.
constexpr float kSnap = 1e-5f;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)) {
    if (duration < 0) log::warning("tween duration ", duration, " is negative; it ends at once");
}

bool Tween::setDelay(float seconds) {
    if (started_ || parent_) {
        log::warning("tween '", id_, "': the delay cannot change once it has started or joined a sequence");
        return false;
    }
    delay_ = delayLeft_ = std::max(seconds, 0.0f);
    return true;
}

bool Tween::setLoops(int loops, LoopType type) {
    if (started_ || parent_) {
        log::warning("tween '", id_, "': the loops cannot change once it has started or joined a sequence");
        return false;
    }
    // Any negative count means endless and is stored as -1; zero becomes one loop.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return true;
}

float Tween::totalDuration() const {
    if (loopCount() < 0) return std::numeric_limits<float>::infinity();
    return duration_ * float(loopCount());
}

// A zero duration counts as finished. Odd yoyo loops run in reverse, so a quarter of the way
// through loop 1 gives 0.75.
float Tween::loopProgress(float time, int loop) const {
    const float p = duration_ > 0 ? std::clamp(time / duration_, 0.0f, 1.0f) : 1.0f;
    return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? 1 - p : p;
}

// A false result means the callback killed, restarted or completed this tween, and the caller must
// return without touching its state.
bool Tween::fire(const Callback& callback, uint32_t epoch) {
    if (callback) callback();
    return epoch == epoch_ && !killed_;
}

bool Tween::reachedEnd() const {
    const bool lastLoop = loopCount() < 0 ? finishing_ : loop_ >= loopCount() - 1;
    return lastLoop && time_ >= duration_;
}

void Tween::advance(float dt) {
    if (killed_ || paused_ || complete_ || parent_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kSnap) return;
        // Time beyond the delay is not lost: with 0.1 s left, a step of 0.25 s plays 0.15 s.
        dt = std::max(-delayLeft_, 0.0f);
        delayLeft_ = 0;
    }
    int loop = loop_;
    float time = duration_;
    if (duration_ > 0) {
        time = time_ + dt;
        if (time >= duration_ - kSnap) {
            // Whole loops that this step passes; the time left over carries into the next.
            const float loopsLeft = loopCount() < 0 ? float(std::numeric_limits<int>::max() - loop)
                                                    : float(loopCount() - 1 - loop);
            // For a 0.5 s loop, a time of 1.2 skips two loops and leaves 0.2. The cap stops at the
            // last loop, where the clamp below then holds the time at the duration.
            const int skip = int(std::min(std::floor((time + kSnap) / duration_), loopsLeft));
            loop += skip;
            time = std::clamp(time - float(skip) * duration_, 0.0f, duration_);
            if (time > duration_ - kSnap) time = duration_;
        }
    }
    playTo(loop, time, true);
}

void Tween::goTo(float position, bool events) {
    int loop = 0;
    float time = duration_;
    if (duration_ > 0) {
        // A position exactly at the end stays in the last loop: with two loops of 0.5 s, position
        // 1.0 gives loop 1 at time 0.5, not loop 2 at time 0.
        loop = std::clamp(int(std::floor(position / duration_)), 0, std::max(loopCount() - 1, 0));
        time = std::clamp(position - float(loop) * duration_, 0.0f, duration_);
    }
    playTo(loop, time, events);
}

void Tween::playTo(int loop, float time, bool events) {
    const uint32_t epoch = epoch_;
    if (!started_) {
        started_ = true;
        begin();
    }
    if (events && playDue_) {
        playDue_ = false;
        if (!fire(onPlay_, epoch)) return;
    }
    const bool forward = loop > loop_ || (loop == loop_ && time >= time_);
    if (forward) {
        // Each loop passed is shown at its end and reports its completion, so a long frame skips
        // no step callback.
        while (loop_ < loop) {
            render(duration_, loop_, events);
            time_ = duration_;
            if (epoch != epoch_ || killed_) return;
            if (events && !fire(onStepComplete_, epoch)) return;
            ++loop_;
            time_ = 0;
            // A yoyo loop begins where the previous one ended, so it needs no rewind.
            if (loopType_ != LoopType::Yoyo) rewind();
        }
    } else {
        loop_ = loop;
        // Going back makes a finished tween playable again, and it can complete anew.
        complete_ = false;
    }
    time_ = time;
    render(time, loop, events);
    if (epoch != epoch_ || killed_) return;
    if (events && !fire(onUpdate_, epoch)) return;
    if (!forward || complete_ || !reachedEnd()) return;
    complete_ = true;
    if (events && !fire(onStepComplete_, epoch)) return;
    if (events && !fire(onComplete_, epoch)) return;
    // A tween inside a sequence is kept, since the sequence may loop or run backward over it.
    if (autoKill_ && !parent_) kill();
}

void Tween::play() {
    if (!paused_) return;
    paused_ = false;
    playDue_ = true;
}

void Tween::restart(bool includeDelay) {
    if (killed_) return;
    ++epoch_;
    if (started_) {
        loop_ = 0;
        time_ = 0;
        // Shows the start values without events. rewind must come after it, because rendering a
        // sequence moves the position that rewind resets.
        render(0, 0, false);
        rewind();
    }
    complete_ = finishing_ = paused_ = false;
    playDue_ = true;
    delayLeft_ = includeDelay ? delay_ : 0;
}

void Tween::complete() {
    // A callback of the jump to the end may ask again: the jump is under way.
    if (killed_ || complete_ || completing_) return;
    ++epoch_;
    delayLeft_ = 0;
    completing_ = true;
    if (loopCount() < 0) {
        // An endless tween has no last loop, so this mark lets reachedEnd accept the end of the
        // current one.
        finishing_ = true;
        playTo(loop_, duration_, true);
    } else {
        playTo(loopCount() - 1, duration_, true);
    }
    completing_ = false;
}

void Tween::kill() {
    killed_ = true;
    // Makes any playTo still on the stack return after the callback that led here.
    ++epoch_;
}

}  // namespace toy
