#include "camera/screen_backdrop.h"

#include <algorithm>

#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ScreenBackdrop);

std::array<toy::Rect, 4> ScreenBackdrop::stripsAround(const toy::Rect& view) {
    const float left = std::clamp(view.x, 0.0f, 1.0f), right = std::clamp(view.x + view.width, left, 1.0f);
    const float bottom = std::clamp(view.y, 0.0f, 1.0f), top = std::clamp(view.y + view.height, bottom, 1.0f);
    return {toy::Rect{0, top, 1, 1 - top}, toy::Rect{0, 0, 1, bottom},
            toy::Rect{0, bottom, left, top - bottom}, toy::Rect{right, bottom, 1 - right, top - bottom}};
}

void ScreenBackdrop::onCreate() {
    // Children, so they leave with the scene that brought them.
    toy::SceneObject* holder = world().createObject("[Backdrop]", &transform());
    for (toy::Ref<toy::Camera>& strip : strips_) {
        auto* camera = world().createObject("Strip", &holder->transform())->addComponent<toy::Camera>();
        camera->setDepth(-2147483648.0f);  // the lowest 32-bit integer: drawn before every other camera
        camera->setClearFlags(toy::CameraClear::SolidColor);
        camera->setCullingMask(0);
        camera->setRect({0, 0, 0, 0});
        strip = camera;
    }
    onLateUpdate();
}

void ScreenBackdrop::onLateUpdate() {
    const toy::Camera* main = toy::Camera::main(world());
    const std::array<toy::Rect, 4> rects = stripsAround(main ? main->rect() : toy::Rect{0, 0, 1, 1});
    for (size_t i = 0; i < strips_.size(); ++i) {
        toy::Camera* camera = strips_[i].get();
        if (!camera) continue;
        camera->setRect(rects[i]);
        if (main) camera->setBackgroundColor(main->backgroundColor());
    }
}
