// TakeOutGameObject: puts a scene object just beyond the screen's right edge, as the main
// camera sees it: its x becomes the right edge plus the width of its renderer, so an
// object whose pivot is its centre lies wholly off screen; y and z stay.
#pragma once

#include "toy/scene/scene_object.h"

class TakeOutGameObject {
public:
    // Logged and skipped without an object, a renderer on it or a main camera.
    static void Right(toy::SceneObject* gameObject);
};
