// TrackEntry: one animation set on a track of an AnimationState: which animation, how
// long it blends in (mixDuration) and how far it has played (trackTime, in seconds of
// the puppet's time since it was set). A looping entry starts over at the end of its
// animation; one that does not loop holds the last pose. `complete` is invoked each
// time the animation reaches its end (once without loop), after the frame's times moved.
#pragma once

#include <memory>
#include <string>

#include "toy/anim/animation.h"
#include "toy/scene/event.h"

namespace toy {

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const Animation> animation, int trackIndex, bool loop, float mixDuration)
        : animation_(std::move(animation)), trackIndex_(trackIndex), loop_(loop), mixDuration_(mixDuration) {}

    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name(); }
    float duration() const { return animation_->duration(); }
    int trackIndex() const { return trackIndex_; }

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float trackTime() const { return trackTime_; }
    void setTrackTime(float seconds) { trackTime_ = seconds; }
    // Seconds over which this entry blends in from the one it replaced.
    float mixDuration() const { return mixDuration_; }
    void setMixDuration(float seconds) { mixDuration_ = seconds; }
    float mixTime() const { return mixTime_; }
    // Where in the animation it is: wrapped when looping, held at the end otherwise.
    float animationTime() const;
    // Played to the end at least once.
    bool isComplete() const { return completions_ > 0; }

    Event<> complete;

private:
    friend class AnimationState;
    // Moves time on; true when the animation reached its end (again) meanwhile.
    bool advance(float dt);

    std::shared_ptr<const Animation> animation_;
    int trackIndex_;
    bool loop_;
    float mixDuration_;
    float trackTime_ = 0;
    float mixTime_ = 0;
    int completions_ = 0;
};

}  // namespace toy
