/*
 * Compares the shape of the camera's pixel area, or of the whole screen without a camera, with the
 * canvas's reference to pick the side it scales by.
 */
#include "shell/canvas_expand.h"

#include "toy/render/camera.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"

TOY_REGISTER(CanvasExpand);

void CanvasExpand::onLateUpdate() {
    toy::Canvas* canvas = getComponent<toy::Canvas>();
    if (!canvas) return;
    toy::Vec2 pixels(world().screen().width, world().screen().height);
    if (const toy::Camera* camera = canvas->targetCamera()) {
        const toy::Rect area = camera->view().pixelRect();
        pixels = {area.width, area.height};
    }
    const toy::Vec2 reference = canvas->referenceResolution();
    if (pixels.x <= 0 || pixels.y <= 0 || reference.x <= 0 || reference.y <= 0) return;
    // A 1080 by 1920 view (0.56) is narrower than a 1920 by 1080 reference (1.78), so the match is
    // 0, the width.
    const bool narrower = pixels.x / pixels.y < reference.x / reference.y;
    canvas->setMatchWidthOrHeight(narrower ? 0.0f : 1.0f);
}
