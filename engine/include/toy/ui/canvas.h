// Canvas: the root of a UI tree. It sizes itself to the screen, lays out its elements and
// draws their graphics in hierarchy order: as an overlay over every camera (in screen
// pixels), or through a camera, sorted with the sprites. Its scaler sizes a canvas unit so
// that a layout fits any window. A canvas below another canvas is part of the outer one.
#pragma once

#include <optional>
#include <vector>

#include "toy/render/camera.h"
#include "toy/render/drawable.h"
#include "toy/render/rect.h"
#include "toy/scene/field_traits.h"
#include "toy/ui/ui_painter.h"

namespace toy {

class Graphic;
class UiLayout;

enum class CanvasRenderMode { Overlay, Camera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Drawable {
    TOY_TYPE(Canvas)

public:
    // A graphic to draw, with the world rectangle its masks leave it.
    struct Item {
        Graphic* graphic;
        std::optional<Rect> clip;
    };

    // Overlay canvases with a higher sorting order draw on top. A camera canvas sits
    // planeDistance in front of its camera; without any camera it draws as an overlay.
    CanvasRenderMode renderMode() const { return renderMode_; }
    void setRenderMode(CanvasRenderMode mode);
    // The camera set for camera mode (null: the Main Camera).
    Camera* camera() const { return camera_.get(); }
    void setCamera(Camera* camera) { camera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance) { planeDistance_ = distance; }
    // Constant pixel size: scaleFactor pixels a unit. Scale with screen size: the reference
    // resolution scaled to the screen following its width (match 0), its height (1) or between.
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }

    // The camera it draws through now; null when it draws as an overlay.
    Camera* targetCamera() const;
    // Screen pixels a canvas unit, and the canvas's size in canvas units, as laid out last.
    float pixelScale() const { return pixelScale_; }
    Vec2 size() const;
    // Screen pixels (origin bottom left) to the world point on the canvas's plane, and back.
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    // The screen box around an element's rectangle.
    Rect screenRect(const Transform& element) const;
    // Whether the canvas is seen at a screen point (a camera canvas: inside its viewport).
    bool coversScreenPoint(Vec2 screen) const;

    // The outermost canvas on or above an element.
    static Canvas* of(const Transform& element);
    // Below another canvas: it draws and is hit as part of that one.
    bool isNested() const;

    // Sizes the canvas, lays out its tree and gathers its graphics, now. The frame does it
    // before pointer events and before drawing; refreshIfStale() only once a frame.
    void refresh();
    void refreshIfStale();
    // The graphics in drawing order, as gathered by the last refresh.
    const std::vector<Item>& items() const { return items_; }
    // Increases each time the canvas draws: of two canvases that tie, the later is on top.
    uint64_t drawSequence() const { return drawSequence_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onOverlay() override;
    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;
    void describe(Describe& d) override;

private:
    float scaleFor(Vec2 pixels) const;
    void placeSelf();
    void gather(Transform& parent, const std::optional<Rect>& parentRect, const std::optional<Rect>& clip,
                UiLayout& layout);
    void collect(SceneObject& object, const std::optional<Rect>& clip);
    void paintItems();

    CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
    Ref<Camera> camera_;
    float planeDistance_ = 10;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{1920, 1080};
    float matchWidthOrHeight_ = 0.5f;
    float scaleFactor_ = 1;

    float pixelScale_ = 1;
    uint64_t refreshedFrame_ = 0;
    bool refreshed_ = false;
    bool warnedNoCamera_ = false;
    uint64_t drawSequence_ = 0;
    std::vector<Item> items_;
    UiPainter painter_;
};

}  // namespace toy

TOY_ENUM_NAMES(toy::CanvasRenderMode, "Overlay", "Camera");
TOY_ENUM_NAMES(toy::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
