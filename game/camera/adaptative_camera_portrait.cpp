/*
 * Sets the orthographic size and viewport from how the screen's shape compares with 9:16.
 */
#include "camera/adaptative_camera_portrait.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(AdaptativeCameraPortrait);

void AdaptativeCameraPortrait::fit(toy::Camera& view, int W, int H) {
    // How much taller than 9:16 the screen is.
    const float a = 0.5625f / (float(W) / float(H));
    if (a > 1) {
        height = nearest(float(targetWidth) * H / W);
        // At a = 1.25 the viewport is 0.9 of the height, starting at 0.05, and the size shrinks by
        // 0.9 too, which keeps targetWidth across.
        if (a > 1.125f) {
            view.setOrthographicSize(height * 1.125f / a / pixelsToUnits * 0.5f);
            view.setRect({0, (1 - 1.125f / a) / 2, 1, 1.125f / a});
        } else {
            view.setOrthographicSize(height / pixelsToUnits * 0.5f);
            view.setRect({0, 0, 1, 1});
        }
        return;
    }
    view.setOrthographicSize(1920 / pixelsToUnits * 0.5f);
    view.setRect(a <= 0.75f ? toy::Rect{(1 - a / 0.75f) / 2, 0, a / 0.75f, 1} : toy::Rect{0, 0, 1, 1});
}
