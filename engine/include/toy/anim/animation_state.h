// AnimationState: the tracks of a puppet. Each track plays one TrackEntry; setting a
// new animation on a track blends from the one playing there over the entry's
// mixDuration (the skeleton data's mix for the pair; 0 when the track was empty).
// Higher tracks are applied over lower ones. An animation name the skeleton data does
// not have is one warning per name (per skeleton data); the track keeps what it had.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toy/anim/pose.h"
#include "toy/anim/skeleton_data.h"
#include "toy/anim/track_entry.h"

namespace toy {

class AnimationState {
public:
    void setData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // The new entry, or null (the track unchanged) when there is no such animation.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    // What plays on the track; null when nothing does.
    std::shared_ptr<TrackEntry> getCurrent(int track) const;
    void clearTracks();

    // Moves every track on by dt seconds, then invokes the `complete` events that came due.
    void update(float dt);
    // Writes the tracks' animations, blends included, over `pose` (one part per bone).
    void apply(Pose& pose);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::shared_ptr<TrackEntry> from;  // being blended out
    };

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::set<std::string> warned_;
    Pose fromPose_;  // scratch, kept to avoid allocating each frame
    Pose toPose_;
};

}  // namespace toy
