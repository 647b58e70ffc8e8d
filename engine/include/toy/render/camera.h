// Camera: an orthographic camera on a scene object, looking along +z from the object's
// position. `orthographicSize` is half the visible height in world units; `rect` is the
// viewport, fractions of the screen from its bottom left. Cameras draw in order of depth
// (lowest first); each clears its viewport (solid colour) or draws over what is there.
// Screen points are pixels from the screen's bottom-left corner. The main camera is
// the enabled camera on the object named "Main Camera" (null when there is none).
#pragma once

#include "toy/core/color.h"
#include "toy/render/camera_view.h"
#include "toy/render/rect.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"

namespace toy {

enum class CameraClear { SolidColor, Nothing };

class Camera : public Behaviour {
    TOY_TYPE(Camera)

public:
    static Camera* main();
    static Camera* main(World& world);

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& viewport) { rect_ = viewport; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    CameraClear clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClear flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
    // Bit n set: objects in layer n are drawn. All layers by default.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }

    // The view on the world's screen as it is now.
    CameraView view() const;
    float aspect() const { return view().aspect(); }
    int pixelWidth() const { return int(view().pixelRect().width); }
    int pixelHeight() const { return int(view().pixelRect().height); }
    // z of a screen point is the distance in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const { return view().screenToWorld(screen); }
    Vec3 worldToScreenPoint(const Vec3& world) const { return view().worldToScreen(world); }
    // Viewport points: (0, 0) is the viewport's bottom left, (1, 1) its top right.
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;

    void onEnable() override;
    void onDisable() override;
    void describe(Describe& d) override;

private:
    float orthographicSize_ = 5;
    Rect rect_{0, 0, 1, 1};
    float depth_ = -1;
    CameraClear clearFlags_ = CameraClear::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
    int cullingMask_ = -1;
};

}  // namespace toy

TOY_ENUM_NAMES(toy::CameraClear, "SolidColor", "Nothing");
