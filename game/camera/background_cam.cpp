#include "camera/background_cam.h"

#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(BackgroundCam);

namespace {
constexpr const char* kPersistentName = "[BackgroundCamera]";
}

void BackgroundCam::onCreate() {
    toy::SceneObject* self = &object();
    bool kept = false;
    // Any object of that name but this one: content may already have named this one so.
    world().forEachObject(false, [&](toy::SceneObject& other) {
        kept = &other != self && other.name() == kPersistentName;
        return !kept;
    });
    if (kept) {
        world().destroy(self);
        return;
    }
    self->setName(kPersistentName);
    world().makePersistent(self);
}
