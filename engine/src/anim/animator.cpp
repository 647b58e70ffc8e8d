/*
 * Runs an AnimatorController's states on a transform and its children. While enabled, the animator
 * is registered with the AnimationSystem. Each advance() moves the clocks, takes at most one
 * transition, samples the current motion over the rest pose, mixes it with the state being left,
 * and applies the result through the rig. State indexes refer to the controller in boundTo_, so
 * bind() must run before they are used.
 */
#include "toy/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "toy/anim/animation_system.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

// Maps a state's running clock into its motion: at 2.5 with a duration of 1, a loop gives 0.5 and
// a single play stays at 1. A zero duration returns early, because fmod by 0 is not a number.
float motionTime(const AnimatorController::State& state, float time) {
    const float d = state.motion->duration();
    if (d <= 0) return 0;
    return state.loop ? std::fmod(time, d) : std::min(time, d);
}

}  // namespace

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    bind();
}

void Animator::setTrigger(const std::string& name) {
    if (!controller_)
        warnOnce(name, "has no controller: trigger \"" + name + "\" ignored");
    else if (!controller_->usesTrigger(name))
        warnOnce(name, "has no transition on trigger \"" + name + "\"; ignored");
    else
        triggers_.insert(name);
}

void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }

std::string Animator::currentState() const {
    return boundTo_ && state_ >= 0 ? boundTo_->states()[state_].name : std::string();
}

// Counts on past 1, as time_ is not wrapped: 3 seconds into a 2 second loop is 1.5. A motion
// without length counts as finished.
float Animator::normalizedTime() const {
    if (!boundTo_ || state_ < 0) return 0;
    const float d = boundTo_->states()[state_].motion->duration();
    return d > 0 ? time_ / d : 1.0f;
}

void Animator::play(const std::string& state) {
    bind();
    const int index = controller_ ? controller_->findState(state) : -1;
    if (index < 0)
        warnOnce(state, "has no state \"" + state + "\" to play");
    else
        enter(index, 0);
}

// Does nothing while the controller is unchanged. play() and advance() call it too, so a
// controller_ set without setController() is still picked up.
void Animator::bind() {
    if (boundTo_ == controller_) return;
    boundTo_ = controller_;
    rig_.clear();
    from_ = -1;
    state_ = -1;
    time_ = 0;
    if (!controller_) return;
    for (const std::string& path : controller_->parts()) {
        Transform* target = path.empty() ? &transform() : transform().find(path);
        if (!target)
            log::warning("animator on '", object().path(), "': no child '", path, "' to move; left alone");
        // A missing child still gets an entry, so that rig indexes stay in line with the
        // controller's parts. The rest values are those the transforms have at this moment.
        rig_.add(target, target ? Rig::restOf(*target) : Rig::Rest{});
    }
    state_ = controller_->defaultState();
}

// Only one state can fade out: a change during a fade drops the older one and fades from the
// current state. Without a fade the switch is immediate.
void Animator::enter(int state, float fade) {
    if (fade > 0 && state_ >= 0) {
        from_ = state_;
        fromTime_ = time_;
        fadeTime_ = 0;
        fadeDuration_ = fade;
    } else {
        from_ = -1;
    }
    state_ = state;
    time_ = 0;
}

bool Animator::ready(const Transition& t) const {
    if (t.from != AnimatorController::kAnyState && t.from != state_) return false;
    if (!t.trigger.empty() && !isTriggerSet(t.trigger)) return false;
    // All conditions must hold together; a transition with neither trigger nor exit time is ready
    // at once.
    return !t.exitTime || normalizedTime() >= *t.exitTime;
}

void Animator::advance(float dt) {
    bind();
    if (!controller_) return;
    const auto& states = controller_->states();
    const float step = dt * speed_;
    time_ += step * states[state_].speed;
    if (from_ >= 0) {
        fromTime_ += step * states[from_].speed;
        // The fade follows the animator's speed but not the states' own speeds, so a speed of 0
        // freezes it.
        fadeTime_ += step;
        if (fadeTime_ >= fadeDuration_) from_ = -1;
    }
    // The first ready transition in the controller's order wins, and only its trigger is used up;
    // others stay set for later frames.
    for (const Transition& t : controller_->transitions()) {
        if (!ready(t)) continue;
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        enter(t.to, t.duration);
        break;
    }
    // Starting from rest gives properties the motion has no channel for their rest values, not
    // those left by an earlier state.
    rig_.restPose(pose_);
    states[state_].motion->apply(motionTime(states[state_], time_), pose_);
    if (from_ >= 0) {
        rig_.restPose(fromPose_);
        states[from_].motion->apply(motionTime(states[from_], fromTime_), fromPose_);
        // from_ is set only with a fade longer than 0, so the division is valid. On the frame a
        // fade starts the weight is 0, which still shows the old state.
        fromPose_.mix(pose_, std::min(1.0f, fadeTime_ / fadeDuration_));
        rig_.apply(fromPose_);
    } else {
        rig_.apply(pose_);
    }
}

void Animator::warnOnce(const std::string& name, const std::string& message) {
    if (warned_.insert(name).second) log::warning("animator on '", object().path(), "' ", message);
}

void Animator::describe(Describe& d) {
    d.field("controller", controller_)
        .field("speed", speed_)
        .method("SetTrigger", &Animator::setTrigger)
        .method("ResetTrigger", &Animator::resetTrigger)
        .method("Play", &Animator::play);
}

void Animator::onEnable() { world().system<AnimationSystem>().add(*this); }

void Animator::onDisable() {
    // The system may be absent here, hence the lookup that can return null.
    if (auto* system = world().findSystem<AnimationSystem>()) system->remove(*this);
}

TOY_REGISTER(Animator);

}  // namespace toy
