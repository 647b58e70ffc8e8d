/*
 * Walks the World's objects until the first one whose name equals `name`, and gives null when none
 * does.
 */
#include "shell/scene_lookup.h"

#include "toy/scene/world.h"

toy::SceneObject* SceneLookup::find(const std::string& name, const toy::SceneObject* except) {
    toy::SceneObject* found = nullptr;
    toy::world().forEachObject(true, [&](toy::SceneObject& o) {
        if (&o != except && o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}
