// Animation: a named, keyframed motion of a rig's parts with the duration content gives.
//   {"duration": 1.2, "ease": "InOutSine", "channels": [
//     {"part": "armR", "rotation": [[0, 0], [0.3, 40], [0.6, 0, "Linear"]], "y": [[0, 0], [0.6, 0.1]]}]}
// Properties: x, y, rotation, scaleX, scaleY, scale (both scales), alpha. A key is
// [time, value] or [time, value, "Ease"], the curve toward the next key (the
// animation's "ease" by default, else Linear). Without "duration" it lasts until its
// last key. Broken pieces are left out with one warning each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/anim/animation_channel.h"
#include "toy/anim/pose.h"

namespace toy {

class Animation {
public:
    // The part index a channel's "part" names, or -1 when there is no such part.
    using PartResolver = std::function<int(const std::string& part)>;

    // Null (logged) only when `def` is not an object; `where` names it in messages.
    static std::shared_ptr<Animation> fromJson(std::string name, const nlohmann::json& def,
                                               const PartResolver& resolve, const std::string& where);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<AnimationChannel>& channels() const { return channels_; }

    // Writes every channel's value at `time` into the pose (its parts must exist there).
    void apply(float time, Pose& pose) const;

private:
    std::string name_;
    float duration_ = 0;
    std::vector<AnimationChannel> channels_;
};

}  // namespace toy
