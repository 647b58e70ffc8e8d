// TweenHandle: the game's grip on a tween. It never owns the tween and never
// dangles: once the tween is killed (or completed with auto-kill), valid() is
// false and every call does nothing. Settings chain:
//   tweens.move(transform(), target, 0.5f).setEase(Ease::OutBack).onComplete([this] { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toy/tween/ease.h"
#include "toy/tween/loop_type.h"
#include "toy/tween/tween_target.h"

namespace toy {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;

    // The tween still exists: not killed, not discarded after completing.
    bool valid() const;
    explicit operator bool() const { return valid(); }

    TweenHandle& setEase(Ease ease, const EaseOptions& options = {});
    // Delay and loops must be set before the tween starts (the frame it is made).
    TweenHandle& setDelay(float seconds);
    // loops: how many runs in all; -1 loops forever.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& setId(std::string id);
    // Off: the tween stays after completing, so it can be restarted.
    TweenHandle& setAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    TweenHandle& setRelative(bool relative = true);
    // Ties the tween to an object: killed with it, found by kill(target).
    TweenHandle& setTarget(const TweenTarget& target);

    // When it starts moving: after its delay, and again after play() or restart().
    TweenHandle& onPlay(std::function<void()> callback);
    // After each step, once the new values are set.
    TweenHandle& onUpdate(std::function<void()> callback);
    // At the end of every loop, the last one included.
    TweenHandle& onStepComplete(std::function<void()> callback);
    TweenHandle& onComplete(std::function<void()> callback);

    // pause, play and restart act on free tweens; a tween inside a sequence
    // follows its sequence.
    void pause();
    void play();
    void restart(bool includeDelay = true);
    // Lands on the end value and fires the completion.
    void complete();
    void kill(bool complete = false);

    bool isPlaying() const;
    bool isComplete() const;
    // Seconds played since the delay ended, every loop together.
    float elapsed() const;
    // Seconds of one loop.
    float duration() const;
    int completedLoops() const;

protected:
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    std::shared_ptr<Tween> lock() const;

private:
    friend class TweenManager;
    friend class SequenceHandle;
    bool free(const char* operation) const;

    std::weak_ptr<Tween> tween_;
};

}  // namespace toy
