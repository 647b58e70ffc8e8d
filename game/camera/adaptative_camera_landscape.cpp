/*
 * Derives the orthographic size and viewport from a, the screen's aspect divided by 16:9.
 */
#include "camera/adaptative_camera_landscape.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(AdaptativeCameraLandscape);

void AdaptativeCameraLandscape::fit(toy::Camera& view, int W, int H) {
    const float a = float(W) / float(H) / 1.7777778f;
    if (a > 1) {
        height = nearest(float(targetWidth / 16 * 9));
        view.setOrthographicSize(height / pixelsToUnits * 0.5f);
        view.setRect(a > 1.125f ? toy::Rect{(1 - 1.125f / a) / 2, 0, 1.125f / a, 1} : toy::Rect{0, 0, 1, 1});
        return;
    }
    height = nearest(float(targetWidth) / W * H);
    // At a = 0.6 both the viewport height and the orthographic size shrink to 0.8, so the world
    // width shown stays at targetWidth.
    if (a <= 0.75f) {
        view.setOrthographicSize(a * height / 0.75f / pixelsToUnits * 0.5f);
        view.setRect({0, (1 - a / 0.75f) / 2, 1, a / 0.75f});
    } else {
        view.setOrthographicSize(height / pixelsToUnits * 0.5f);
        view.setRect({0, 0, 1, 1});
    }
}
