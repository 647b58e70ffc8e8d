// System: an engine service owned by the World (physics, tweens, rendering,
// audio, UI events...), created on first use by world.system<T>(). The frame
// calls its hooks at fixed places; see docs/architecture.md for the order.
#pragma once

namespace toy {

class World;

class System {
public:
    virtual ~System() = default;
    virtual void input(World&) {}               // 1: read this frame's input
    virtual void physicsStep(World&, float) {}  // 3: each fixed step, after onPhysicsStep
    virtual void pointer(World&) {}             // 4: pointer notifications
    virtual void touches(World&) {}             // 4, last: the touch input's samples
    virtual void advance(World&, float) {}      // 7: tweens and other timed state
    virtual void render(World&) {}              // 9: draw, overlay pass included
    virtual void endOfFrame(World&) {}          // 10: after end-of-frame routines
    virtual void sceneUnloading(World&) {}      // before the scene's objects go
};

}  // namespace toy
