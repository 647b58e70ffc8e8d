/*
 * Checks the child count every frame; isDestroyRequested keeps an empty row from requesting its
 * destruction twice.
 */
#include "minigames/bubbles/fila.h"

#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void Fila::onUpdate() {
    if (transform().childCount() == 0 && !object().isDestroyRequested()) world().destroy(&object());
}

TOY_REGISTER(Fila);
