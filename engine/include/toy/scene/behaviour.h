// Behaviour: a component that can be enabled and that the frame calls at fixed
// moments. The order is written down in docs/architecture.md:
//   onCreate   once, when its object is first active in the scene;
//   onEnable / onDisable  when it becomes enabled and active in the scene, and back;
//   onStart    once, before the first frame in which it is enabled;
//   onUpdate, onLateUpdate each frame; onPhysicsStep each fixed step;
//   onDestroy  when it is destroyed (only if onCreate ran).
// A disabled behaviour keeps its routines; deactivating its object ends them.
#pragma once

#include <cstdint>
#include <string>

#include "toy/scene/component.h"
#include "toy/scene/routine.h"

namespace toy {

class Collider2D;
struct Collision2D;
struct PointerEvent;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}
    // The primary pointer on this object's own collider.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerExit() {}
    // UI pointer notifications, on behaviours of UI elements.
    virtual void onUiPointerDown(const PointerEvent&) {}
    virtual void onUiPointerUp(const PointerEvent&) {}
    virtual void onUiPointerEnter(const PointerEvent&) {}
    virtual void onUiPointerExit(const PointerEvent&) {}
    virtual void onUiPointerClick(const PointerEvent&) {}
    virtual void onOverlay() {}
    virtual void onDestroy() {}

    // Timed routines. A routine runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string name, Routine routine);
    // Stops every running routine started with this name.
    void stopRoutine(const std::string& name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Delayed calls of this behaviour's own methods, by their described name.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;

private:
    friend class World;
    friend class SceneLoader;
    uint64_t sequence_ = 0;  // creation order, the update order
    size_t liveIndex_ = SIZE_MAX;
    bool enabled_ = true;
    bool live_ = false;  // enabled and active in the scene: onEnable ran
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace toy
