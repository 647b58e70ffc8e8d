// SceneLookup: finds a scene object by name at creation time. While a scene is built,
// the roots after the one being created are not active yet, so the lookup counts
// inactive objects too. `except` is skipped, for an object that may carry the name itself.
#pragma once

#include <string>

#include "toy/scene/scene_object.h"

class SceneLookup {
public:
    SceneLookup() = delete;

    static toy::SceneObject* find(const std::string& name, const toy::SceneObject* except = nullptr);
};
