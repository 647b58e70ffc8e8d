#include "camera/screen_backdrop.h"

#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ScreenBackdrop);

void ScreenBackdrop::onCreate() {
    // A child, so it leaves with the scene that brought it.
    toy::SceneObject* holder = world().createObject("[Backdrop]", &transform());
    auto* camera = holder->addComponent<toy::Camera>();
    camera->setDepth(-2147483648.0f);  // the lowest 32-bit integer: drawn before every other camera
    camera->setClearFlags(toy::CameraClear::SolidColor);
    camera->setCullingMask(0);
    backdrop_ = camera;
    onLateUpdate();
}

void ScreenBackdrop::onLateUpdate() {
    toy::Camera* camera = backdrop_.get();
    const toy::Camera* main = toy::Camera::main(world());
    if (!camera || !main) return;
    camera->setRect({0, 0, 1, 1});
    camera->setBackgroundColor(main->backgroundColor());
}
