// TouchInput: the one reading of touches of a World (world.system<TouchInput>()). In the
// frame's touch phase, right after the pointer notifications, it turns every touch of the
// frame (and, where the mouse stands for a finger, the left button as finger 10) into a
// TouchSample placed in the world through the main camera, and invokes `touched` once per
// sample, in the platform's order. While a full-screen ad is on screen nothing is read: no
// samples, and the primary pointer is up. Facts about a sample (the collider under it, the
// UI under the pointer) are worked out once, when the first listener asks.
#pragma once

#include <optional>
#include <vector>

#include "toy/core/math.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/scene/event.h"
#include "toy/scene/input.h"
#include "toy/scene/system.h"

namespace toy {

struct TouchSample {
    int fingerId = 0;
    // For the mouse: Began when the button went down, Moved or Stationary (by the screen
    // position) in every frame it is held, the down frame included, Ended when it went up.
    TouchPhase phase = TouchPhase::Began;
    bool mouse = false;
    Vec2 screen{0, 0};
    Vec3 world{0, 0, 0};
};

class TouchInput final : public System {
public:
    static constexpr int kMouseFingerId = 10;

    // The listeners of every sample of the frame; bound to their owners' lifetime.
    Event<const TouchSample&> touched;

    // This frame's samples, in the order they were handed out.
    const std::vector<TouchSample>& samples() const { return samples_; }
    // A full-screen ad covers the game: its touches are the ad's.
    bool blocked() const;

    // The primary pointer (the first touch, else the left button): where it is on the screen
    // and whether it is down. Never down while blocked.
    struct Pointer {
        Vec2 screen{0, 0};
        bool held = false;
    };
    Pointer pointer() const;
    // The primary pointer in the world through the main camera as it stands now; none
    // without a camera, and none while blocked.
    std::optional<Vec3> pointerInWorld() const;

    // The collider under a world point (a point query). For the point of the sample being
    // handed out, the query runs once and every listener shares its answer.
    RaycastHit2D hitAt(Vec2 worldPoint);
    // The UI-blocking test: a UI element lies under the primary pointer. Made once a frame.
    bool pointerOverUi();

    void touches(World& world) override;

private:
    void readMouse(const Input& input);
    void add(int fingerId, TouchPhase phase, Vec2 screen, bool mouse);

    std::vector<TouchSample> samples_;
    const TouchSample* current_ = nullptr;
    std::optional<RaycastHit2D> currentHit_;
    uint64_t overUiFrame_ = 0;
    bool overUi_ = false;
    Vec2 lastMouse_{0, 0};
    bool warnedNoCamera_ = false;
};

}  // namespace toy
