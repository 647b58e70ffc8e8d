/*
 * Plays animations on numbered tracks and blends each track's previous entry into its current one.
 * setAnimation() starts an entry, update() moves the clocks and reports completions, and apply()
 * writes the result into a pose without moving time. Higher tracks are applied over the result of
 * lower ones.
 */
#include "toy/anim/animation_state.h"

#include "toy/core/log.h"

namespace toy {

// Entries and warnings belong to the old data, so both are dropped; playback stops until
// setAnimation() is called again.
void AnimationState::setData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    tracks_.clear();
    warned_.clear();
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    auto animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation || track < 0) {
        // insert() succeeds only the first time, so a name asked for every frame is logged once
        // until the data changes.
        if (warned_.insert(name).second) {
            if (track < 0)
                log::warning("animation \"", name, "\" set on track ", track, ": tracks count from 0");
            else if (!data_)
                log::warning("animation \"", name, "\" set on a puppet without skeleton data");
            else
                log::warning("puppet '", data_->assetName(), "' has no animation \"", name, "\"");
        }
        return nullptr;
    }
    // Tracks skipped over stay without a current entry, which the loops below pass by. The resize
    // must precede taking the reference, as it can move the tracks.
    if (track >= int(tracks_.size())) tracks_.resize(track + 1);
    Track& t = tracks_[track];
    const float mix = t.current ? data_->mixDuration(t.current->animationName(), name) : 0.0f;
    // Only the entry playing now blends out; one that was itself still fading is dropped.
    if (t.current) t.from = t.current;
    // With a mix of 0 the previous entry stays until the next update, but apply() already gives
    // the new one full weight.
    t.current = std::make_shared<TrackEntry>(std::move(animation), track, loop, mix);
    return t.current;
}

std::shared_ptr<TrackEntry> AnimationState::getCurrent(int track) const {
    return track >= 0 && track < int(tracks_.size()) ? tracks_[track].current : nullptr;
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float dt) {
    // Completions are collected first because a listener's setAnimation() may resize tracks_
    // during the loop. The shared pointers keep entries alive even when a listener replaces them.
    std::vector<std::shared_ptr<TrackEntry>> completed;
    for (Track& t : tracks_) {
        if (!t.current) continue;
        if (t.current->advance(dt)) completed.push_back(t.current);
        if (t.from) {
            t.from->advance(dt);
            if (t.current->mixTime() >= t.current->mixDuration()) t.from.reset();
        }
    }
    // Listeners may set animations, on these tracks too.
    for (const auto& entry : completed) entry->complete.invoke();
}

void AnimationState::apply(Pose& pose) {
    for (const Track& t : tracks_) {
        if (!t.current) continue;
        // Starting from the pose so far keeps the lower tracks' values wherever this animation has
        // no channel.
        toPose_ = pose;
        t.current->animation().apply(t.current->animationTime(), toPose_);
        if (t.from) {
            fromPose_ = pose;
            t.from->animation().apply(t.from->animationTime(), fromPose_);
            const float mix = t.current->mixDuration();
            // The weight is the new entry's share: 0.05 into a mix of 0.2 gives 0.25.
            fromPose_.mix(toPose_, mix > 0 ? std::min(1.0f, t.current->mixTime() / mix) : 1.0f);
            pose = fromPose_;
        } else {
            pose = toPose_;
        }
    }
}

}  // namespace toy
