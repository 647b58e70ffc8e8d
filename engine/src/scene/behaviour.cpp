/*
 * Behaviour's side of the scene runtime: switching a behaviour on or off, and forwarding its
 * routines and delayed calls to the runners owned by its world. This code keeps only flags; the
 * world does the enabling and holds the queues.
 */
#include "toy/scene/behaviour.h"

#include "delayed_calls.h"
#include "routine_runner.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"

namespace toy {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneObject& o = object();
    // The flag is already stored, so on an inactive object the change is only recorded.
    if (!o.activeInHierarchy()) return;
    World& w = world();
    if (enabled && !live_) {
        if (!created_) {
            // Set before onCreate runs, so a setEnabled call from inside it cannot run it a second
            // time.
            created_ = true;
            onCreate();
        }
        w.enableBehaviour(*this);
    } else if (!enabled && live_) {
        w.disableBehaviour(*this);
    }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return startRoutine(std::string(), std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::string name, Routine routine) {
    // An inactive object cannot run routines.
    if (!object().activeInHierarchy()) return {};
    return world().routines().start(*this, std::move(name), std::move(routine));
}

void Behaviour::stopRoutine(const std::string& name) { world().routines().stop(*this, name); }
void Behaviour::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Behaviour::stopAllRoutines() { world().routines().stopAll(*this); }

void Behaviour::invoke(const std::string& method, float delay) {
    // A rate of 0 makes the call run once.
    world().delayedCalls().schedule(*this, method, delay, 0);
}
void Behaviour::invokeRepeating(const std::string& method, float delay, float rate) {
    world().delayedCalls().schedule(*this, method, delay, rate);
}
void Behaviour::cancelInvoke() { world().delayedCalls().cancelAll(*this); }
void Behaviour::cancelInvoke(const std::string& method) { world().delayedCalls().cancel(*this, method); }
bool Behaviour::isInvoking(const std::string& method) const {
    return world().delayedCalls().isPending(*this, method);
}

}  // namespace toy
