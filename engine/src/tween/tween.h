// Tween: one timed change, the base of value tweens, rotations, jumps, delayed
// calls and sequences. Its place in time is a loop index plus the time inside
// that loop, so endless loops keep their precision. Callbacks may kill, complete
// or restart any tween, this one included: playing stops as soon as one has.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toy/tween/ease.h"
#include "toy/tween/loop_type.h"
#include "toy/tween/tween_target.h"

namespace toy {

class Sequence;

class Tween {
public:
    using Callback = std::function<void()>;

    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void setEase(Ease ease, const EaseOptions& options) {
        ease_ = ease;
        easeOptions_ = options;
    }
    // Delay and loops shape the timeline: they are refused once the tween has
    // started or belongs to a sequence (false, with a warning).
    bool setDelay(float seconds);
    bool setLoops(int loops, LoopType type);
    void setId(std::string id) { id_ = std::move(id); }
    void setAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void setRelative(bool relative) { relative_ = relative; }
    void setTarget(const TweenTarget& target) { target_ = target; }
    void setOnPlay(Callback c) { onPlay_ = std::move(c); }
    void setOnUpdate(Callback c) { onUpdate_ = std::move(c); }
    void setOnStepComplete(Callback c) { onStepComplete_ = std::move(c); }
    void setOnComplete(Callback c) { onComplete_ = std::move(c); }

    const std::string& id() const { return id_; }
    const TweenTarget& target() const { return target_; }
    Sequence* parent() const { return parent_; }
    bool killed() const { return killed_; }
    bool paused() const { return paused_; }
    bool started() const { return started_; }
    bool isComplete() const { return complete_; }
    bool isPlaying() const { return !killed_ && !paused_ && !complete_; }
    float duration() const { return duration_; }
    // Every loop together; infinite when the loops are endless.
    float totalDuration() const;
    // Time played since the delay ended, every loop together.
    float elapsed() const { return float(loop_) * duration_ + time_; }
    int completedLoops() const { return complete_ ? loopCount() : loop_; }

    // Moves a free tween on by dt seconds of game time (the delay first).
    void advance(float dt);
    // Puts a tween of a sequence at `position` seconds of its own timeline.
    void goTo(float position, bool events);
    void pause() { paused_ = true; }
    void play();
    // Back to the start values now, then plays again (after the delay when asked).
    void restart(bool includeDelay);
    // Jumps to the end (an endless tween: the end of its current loop) with every
    // callback on the way.
    void complete();
    void kill();

protected:
    virtual void begin() {}
    // Shows the state at `time` seconds into loop `loop`.
    virtual void render(float time, int loop, bool events) = 0;
    // Called when a Restart loop begins again.
    virtual void rewind() {}

    // Progress 0..1 of `time` in `loop`, run backwards on the odd runs of a yoyo.
    float loopProgress(float time, int loop) const;
    float eased(float progress) const { return evaluate(ease_, progress, easeOptions_); }
    LoopType loopType() const { return loopType_; }
    bool relative() const { return relative_; }
    void setDuration(float duration) { duration_ = duration; }
    // Runs a callback; false when it killed, completed or restarted this tween
    // (from `epoch`), so the caller must stop playing.
    bool fire(const Callback& callback, uint32_t epoch);
    uint32_t epoch() const { return epoch_; }

private:
    friend class Sequence;

    int loopCount() const { return duration_ > 0 ? loops_ : 1; }
    void playTo(int loop, float time, bool events);
    bool reachedEnd() const;

    float duration_ = 0;
    float delay_ = 0;
    float delayLeft_ = 0;
    int loops_ = 1;  // -1: endless
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    EaseOptions easeOptions_;
    std::string id_;
    TweenTarget target_;
    Sequence* parent_ = nullptr;
    bool autoKill_ = true;
    bool relative_ = false;

    int loop_ = 0;
    float time_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool finishing_ = false;  // an endless tween asked to complete
    bool completing_ = false;
    bool playDue_ = true;  // onPlay fires when it next moves
    uint32_t epoch_ = 0;   // bumped by kill, complete and restart

    Callback onPlay_, onUpdate_, onStepComplete_, onComplete_;
};

}  // namespace toy
