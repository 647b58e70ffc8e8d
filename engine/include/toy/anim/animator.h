// Animator: plays a state machine (see AnimatorController) on its object and children.
// Motions move parts relative to where they stood when the animator first ran. Named
// triggers stay set until a transition takes them or resetTrigger clears them; each
// frame (the AnimationSystem's timed phase) the first transition in content order
// from the playing state, or from any state, whose trigger is set and whose exit time
// has come is taken. A trigger that no transition uses is one warning per name.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "toy/anim/animator_controller.h"
#include "toy/anim/pose.h"
#include "toy/anim/rig.h"
#include "toy/scene/behaviour.h"

namespace toy {

class Animator : public Behaviour {
    TOY_TYPE(Animator)

public:
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Starts over in the new controller's default state.
    void setController(std::shared_ptr<AnimatorController> controller);
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    // The state playing now; empty before the first frame or without a controller.
    std::string currentState() const;
    // Seconds in the playing state, and that as a share of its motion's duration.
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // Jumps to a state at once, without a blend.
    void play(const std::string& state);

    // The AnimationSystem's frame step.
    void advance(float dt);

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

private:
    using Transition = AnimatorController::Transition;
    // Takes the targets of the controller's motions as they stand now, if not done yet.
    void bind();
    void enter(int state, float fade);
    bool ready(const Transition& transition) const;
    void warnOnce(const std::string& name, const std::string& message);

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;

    std::shared_ptr<AnimatorController> boundTo_;
    Rig rig_;
    Pose pose_;
    Pose fromPose_;
    int state_ = -1;
    float time_ = 0;
    int from_ = -1;  // the state blending out
    float fromTime_ = 0;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    std::set<std::string> triggers_;
    std::set<std::string> warned_;
};

}  // namespace toy
