/*
 * Plays child tweens and callbacks from one timeline position. Items are placed before the start,
 * begin sorts them, and each render moves from the last shown position to the new one, forward or
 * backward. Children are driven through goTo with a time relative to their own start, so they do
 * not advance themselves.
 */
#include "tween/sequence.h"

#include <algorithm>

#include "toy/core/log.h"

namespace toy {

Sequence::Sequence() : Tween(0) { setEase(Ease::Linear, {}); }

bool Sequence::canChange() const {
    if (!started() && !killed()) return true;
    log::warning("sequence '", id(), "': items cannot be added once it has started");
    return false;
}

// Walks up from this sequence through its parents, so a sequence can be added neither to itself
// nor to one nested in it.
bool Sequence::contains(const Tween& tween) const {
    for (const Tween* t = this; t; t = t->parent())
        if (t == &tween) return true;
    return false;
}

bool Sequence::insert(float at, const std::shared_ptr<Tween>& tween) {
    if (!canChange()) return false;
    if (!tween || tween->killed()) {
        log::warning("sequence '", id(), "': the tween to add is gone");
        return false;
    }
    if (tween->started() || tween->parent() || contains(*tween)) {
        log::warning("sequence '", id(), "': a tween that has started or is in a sequence cannot be added");
        return false;
    }
    // An endless child would make the timeline infinitely long.
    if (tween->loopCount() < 0) {
        log::warning("sequence '", id(), "': an endless tween plays once inside a sequence");
        tween->loops_ = 1;
    }
    // The child's delay becomes part of its place and is then cleared, so it is not waited for
    // twice: inserted at 1 with a delay of 0.5, it starts at 1.5. A following join lines up with
    // 1.5 too.
    const float start = std::max(at, 0.0f) + tween->delay_;
    tween->delay_ = tween->delayLeft_ = 0;
    tween->parent_ = this;
    items_.push_back({start, tween, {}});
    lastStart_ = start;
    setDuration(std::max(duration(), start + tween->totalDuration()));
    return true;
}

// An interval stores no item. On a 2 s timeline, adding 1 s moves the end to 3, while a following
// join starts at 2, alongside the gap.
bool Sequence::appendInterval(float seconds) {
    if (!canChange()) return false;
    lastStart_ = duration();
    setDuration(duration() + std::max(seconds, 0.0f));
    return true;
}

bool Sequence::insertCallback(float at, Callback callback) {
    if (!canChange()) return false;
    at = std::max(at, 0.0f);
    items_.push_back({at, nullptr, std::move(callback)});
    lastStart_ = at;
    setDuration(std::max(duration(), at));
    return true;
}

// The stable sort keeps items with equal starts in the order they were added.
void Sequence::begin() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::render(float time, int loop, bool events) {
    float p = loopProgress(time, loop);
    // An ease that overshoots would point outside the timeline, so its result is clamped.
    if (ease_ != Ease::Linear) p = std::clamp(eased(p), 0.0f, 1.0f);
    const float to = p * duration();
    const float from = last_;
    last_ = to;
    if (to >= from)
        playForward(from, to, events);
    else
        playBackward(from, to, events);
}

// Items are visited in start order, so of two tweens on one value the later wins.
void Sequence::playForward(float from, float to, bool events) {
    const uint32_t at = epoch();
    for (Item& item : items_) {
        if (item.callback) {
            // The range excludes `from` and includes `to`, so adjoining steps fire a callback
            // once: one at 0.5 fires in the step 0.4 to 0.5, not in 0.5 to 0.6.
            if (events && from < item.start && item.start <= to && !fire(item.callback, at)) return;
            continue;
        }
        Tween& child = *item.tween;
        if (child.killed_ || child.complete_ || item.start > to) continue;
        if (!child.target().alive()) {
            child.kill();
            continue;
        }
        child.goTo(to - item.start, events);
        // A child's callback may have killed or restarted this sequence; going on would show a
        // stale position.
        if (at != epoch() || killed()) return;
    }
}

// Backwards, in reverse order, so that the earliest tween's start value wins.
void Sequence::playBackward(float from, float to, bool events) {
    const uint32_t at = epoch();
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.callback) {
            if (events && to <= item.start && item.start < from && !fire(item.callback, at)) return;
            continue;
        }
        Tween& child = *item.tween;
        if (child.killed_ || !child.started_) continue;
        // Skips children that lie wholly outside the stretch being played back.
        if (item.start >= from || item.start + child.totalDuration() <= to) continue;
        if (!child.target().alive()) {
            child.kill();
            continue;
        }
        child.goTo(std::max(to - item.start, 0.0f), false);
    }
}

// Putting last_ below 0 lets a callback at time 0 fire again in the next loop.
void Sequence::rewind() {
    for (size_t i = items_.size(); i-- > 0;) {
        Tween* child = items_[i].tween.get();
        if (child && child->started_ && !child->killed_ && child->target().alive()) child->goTo(0, false);
    }
    last_ = -1;
}

}  // namespace toy
