/*
 * Holds the orthographic mapping between world units and pixels for one camera. The constructor
 * derives scale and offset once, and the conversions use them. Screen y runs up while window y
 * runs down, hence the flips by the screen height.
 */
#include "toy/render/camera_view.h"

#include <cmath>

namespace toy {

CameraView::CameraView(Vec3 position, float size, Rect viewport, glm::ivec2 screen)
    : position_(position), size_(size), screen_(screen) {
    const Rect clipped = viewport.intersection({0, 0, 1, 1});
    pixels_ = {clipped.x * screen.x, clipped.y * screen.y, clipped.width * screen.x,
               clipped.height * screen.y};
    if (pixels_.width > 0 && pixels_.height > 0) aspect_ = pixels_.width / pixels_.height;
    // Size is half the visible height: 600 pixels at size 5 give 60 pixels per unit.
    if (pixels_.height > 0 && size_ > 0) pixelsPerUnit_ = pixels_.height / (2 * size_);
    const Vec2 centre = pixels_.center();
    offset_ = {centre.x - position.x * pixelsPerUnit_, screen.y - centre.y + position.y * pixelsPerUnit_};
}

PixelRect CameraView::windowRect() const {
    // Rounds the edges rather than the size, so viewports sharing an edge meet without gap or
    // overlap.
    const int left = int(std::lround(pixels_.x)), right = int(std::lround(pixels_.x + pixels_.width));
    const int bottom = int(std::lround(pixels_.y)), top = int(std::lround(pixels_.y + pixels_.height));
    return {left, screen_.y - top, right - left, top - bottom};
}

Rect CameraView::visibleWorld() const {
    const Vec2 half(size_ * aspect_, size_);
    return Rect::fromMinMax(Vec2(position_) - half, Vec2(position_) + half);
}

Vec3 CameraView::worldToScreen(Vec3 world) const {
    const Vec2 window = worldToWindow(Vec2(world));
    return {window.x, screen_.y - window.y, world.z - position_.z};
}

Vec3 CameraView::screenToWorld(Vec3 screen) const {
    // Without a scale, every point maps to the camera's position instead of dividing by zero.
    if (pixelsPerUnit_ <= 0) return {position_.x, position_.y, position_.z + screen.z};
    const Vec2 centre = pixels_.center();
    return {position_.x + (screen.x - centre.x) / pixelsPerUnit_,
            position_.y + (screen.y - centre.y) / pixelsPerUnit_, position_.z + screen.z};
}

}  // namespace toy
