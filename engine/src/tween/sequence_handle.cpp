/*
 * Forwards timeline building to the sequence behind a handle and returns the handle for chaining.
 * When that sequence is gone, the calls do nothing.
 */
#include "toy/tween/sequence_handle.h"

#include "tween/sequence.h"

namespace toy {

// The cast is unchecked, so the handle must refer to a Sequence; an empty handle gives null, which
// the callers test.
Sequence* SequenceHandle::sequence() const { return static_cast<Sequence*>(lock().get()); }

SequenceHandle& SequenceHandle::append(const TweenHandle& tween) {
    // A null tween is passed on as it is; insert then warns and refuses it.
    if (auto* s = sequence()) s->append(tween.lock());
    return *this;
}
SequenceHandle& SequenceHandle::join(const TweenHandle& tween) {
    if (auto* s = sequence()) s->join(tween.lock());
    return *this;
}
SequenceHandle& SequenceHandle::insert(float seconds, const TweenHandle& tween) {
    if (auto* s = sequence()) s->insert(seconds, tween.lock());
    return *this;
}
SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    if (auto* s = sequence()) s->appendInterval(seconds);
    return *this;
}
SequenceHandle& SequenceHandle::appendCallback(std::function<void()> callback) {
    if (auto* s = sequence()) s->appendCallback(std::move(callback));
    return *this;
}
SequenceHandle& SequenceHandle::insertCallback(float seconds, std::function<void()> callback) {
    if (auto* s = sequence()) s->insertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace toy
