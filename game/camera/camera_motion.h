// CameraMotion: pans the main camera sideways while the child drags anywhere (the grabbed
// world point stays under the finger) and slides it at 5 units a second while a dragged item
// presses against a screen edge. The rooms switch both through the run-wide flags. The
// camera's x stays in [-15.5, 15.5]; its y and z are this behaviour's own.
#pragma once

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/run_static.h"

namespace toy {
class Camera;
}

class CameraMotion : public toy::Behaviour {
    TOY_TYPE(CameraMotion)

public:
    static inline toy::RunStatic<bool> canDragCamera{true};
    static inline toy::RunStatic<bool> isMovingCamera{false};
    static inline toy::RunStatic<bool> moveLeft{false};
    static inline toy::RunStatic<bool> moveRight{false};

    static constexpr float kEdgeSpeed = 5;
    static constexpr float kLimitX = 15.5f;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    // The world point under the finger when the drag began.
    toy::Vec3 Origin{0, 0, 0};
    // The finger's world point minus the camera's position.
    toy::Vec3 Difference{0, 0, 0};
    toy::Vec3 ResetCamera{0, 0, 0};
    bool drag = false;

private:
    // The main camera, or null after one warning.
    toy::Camera* mainCamera();
    void clamp(toy::Camera& camera);

    bool warnedNoCamera_ = false;
};
