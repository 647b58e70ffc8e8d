/*
 * Picks the visible height and the viewport from the screen's aspect relative to 16:9.
 */
#include "camera/fixed_camera_ratio.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(FixedCameraRatio);

void FixedCameraRatio::fit(toy::Camera& view, int W, int H) {
    const float a = float(W) / float(H) / 1.7777778f;
    if (a > 1) {
        // Integer division: 1770 / 16 is 110, so the height is 990.
        height = nearest(float(targetWidth / 16 * 9));
        view.setOrthographicSize(height / pixelsToUnits * 0.5f);
        view.setRect(a > 1.2f ? toy::Rect{(1 - 1.2f / a) / 2, 0, 1.2f / a, 1} : toy::Rect{0, 0, 1, 1});
        return;
    }
    if (a <= 0.75f) {
        height = nearest(targetWidth * 0.75f);
        // At a = 0.65 the viewport is 0.9 high and starts at 0.05.
        view.setRect({0, (0.75f - a) / 2, 1, 1 - (0.75f - a)});
    } else {
        height = nearest(float(targetWidth) / W * H);
        view.setRect({0, 0, 1, 1});
    }
    view.setOrthographicSize(height / pixelsToUnits * 0.5f);
}
