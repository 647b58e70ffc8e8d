// Camera view: the arithmetic of an orthographic 2D camera looking along +z. `size` is
// half the visible height in world units; the viewport is the fraction (x, y, w, h) of
// the screen it draws to, origin bottom left, clipped to the screen. Screen points are
// pixels from the screen's bottom-left corner, as game code uses them; window pixels,
// which backends draw in, count from the top left. Cameras are not rotated.
#pragma once

#include "toy/core/math.h"
#include "toy/render/rect.h"
#include "toy/render/vertex.h"

namespace toy {

class CameraView {
public:
    CameraView(Vec3 position, float size, Rect viewport, glm::ivec2 screen);

    // The viewport in screen pixels (origin bottom left).
    const Rect& pixelRect() const { return pixels_; }
    // The viewport in whole window pixels (origin top left), for clearing and clipping.
    PixelRect windowRect() const;
    // Width over height of the viewport in pixels (1 for an empty viewport).
    float aspect() const { return aspect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The part of the world the viewport shows.
    Rect visibleWorld() const;

    // z of the screen point is the distance in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 worldToWindow(Vec2 world) const {
        return {offset_.x + world.x * pixelsPerUnit_, offset_.y - world.y * pixelsPerUnit_};
    }

private:
    Vec3 position_;
    float size_;
    glm::ivec2 screen_;
    Rect pixels_;
    float aspect_ = 1, pixelsPerUnit_ = 0;
    Vec2 offset_{0};  // window pixel of the world origin
};

}  // namespace toy
