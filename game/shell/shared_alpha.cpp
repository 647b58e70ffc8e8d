/*
 * Reads the object's own graphic afresh on each late update and writes its alpha downwards;
 * without one, creation warns and updates do nothing.
 */
#include "shell/shared_alpha.h"

#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/ui/graphic.h"

TOY_REGISTER(SharedAlpha);

void SharedAlpha::onCreate() {
    if (!getComponent<toy::Graphic>())
        toy::log::warning("SharedAlpha: no UI graphic on '", name(), "' to follow");
}

void SharedAlpha::onLateUpdate() {
    const toy::Graphic* source = getComponent<toy::Graphic>();
    if (!source) return;
    // The child search may return the source itself, which needs no write.
    for (toy::Graphic* graphic : object().getComponentsInChildren<toy::Graphic>(true))
        if (graphic != source) graphic->setAlpha(source->alpha());
}
