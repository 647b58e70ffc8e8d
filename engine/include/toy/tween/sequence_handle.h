// SequenceHandle: builds a sequence, a timeline of tweens and callbacks that
// plays as one tween. Items go in before it starts (the frame it is made):
//   tweens.sequence().append(tweens.scale(t, 1.3f, 0.05f))
//                    .append(tweens.scaleX(t, 1.5f, 0.1f)).join(tweens.scaleY(t, 1.1f, 0.1f));
// A tween added to a sequence leaves the free tweens; its delay shifts its start.
#pragma once

#include "toy/tween/tween_handle.h"

namespace toy {

class Sequence;

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // After everything placed so far.
    SequenceHandle& append(const TweenHandle& tween);
    // Together with the item placed last.
    SequenceHandle& join(const TweenHandle& tween);
    // At `seconds` from the sequence's start.
    SequenceHandle& insert(float seconds, const TweenHandle& tween);
    SequenceHandle& appendInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> callback);
    SequenceHandle& insertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit SequenceHandle(std::weak_ptr<Tween> sequence) : TweenHandle(std::move(sequence)) {}
    Sequence* sequence() const;
};

}  // namespace toy
