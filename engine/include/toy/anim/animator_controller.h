// AnimatorController: a state machine as content describes it (content/animators/<name>.json,
// or inline): states that each play a motion on the animated object and its children,
// and transitions between them on named triggers or when a motion has played.
//   {"defaultState": "idle",
//    "states": [{"name": "idle", "loop": true, "motion": {...}}, {"name": "pop", "speed": 1, "motion":
//    {...}}], "transitions": [{"from": "any", "to": "pop", "trigger": "enter", "duration": 0.05},
//                    {"from": "pop", "to": "idle", "exitTime": 1, "duration": 0.1}]}
// A motion is an Animation whose channel "part" is a path of child names below the
// animated object ("" or absent: the object itself). A transition from "any" leaves
// whatever state plays (and may restart it); "exitTime" is a share of the motion's
// duration that must have played; "duration" the crossfade in seconds. A transition
// needs a trigger, an exit time or both. Without "defaultState" the first state listed starts.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/anim/animation.h"
#include "toy/scene/asset.h"

namespace toy {

class AnimatorController : public Asset {
public:
    static constexpr int kAnyState = -1;

    struct State {
        std::string name;
        std::shared_ptr<const Animation> motion;
        bool loop = false;
        float speed = 1;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::string trigger;  // empty: none needed
        std::optional<float> exitTime;
        float duration = 0;
    };

    // The asset loader. Logs what is broken; null when no state is left.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& def,
                                                        const std::filesystem::path& contentRoot);

    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    int findState(const std::string& name) const;
    // The child paths that the motions' part indexes stand for.
    const std::vector<std::string>& parts() const { return parts_; }
    bool usesTrigger(const std::string& name) const;

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> parts_;
    int defaultState_ = 0;
};

}  // namespace toy
