// CanvasExpand: makes a screen-scaled canvas keep its whole reference area on any screen
// shape. On a screen narrower than the reference it follows the width, on a wider one the
// height, so the reference rectangle always fits and the extra room lies around it (more
// rows on a portrait screen, wider margins on a long one). Checked every frame, so the
// banner's strip and window resizes are followed.
#pragma once

#include "toy/scene/behaviour.h"

class CanvasExpand : public toy::Behaviour {
    TOY_TYPE(CanvasExpand)

public:
    void onLateUpdate() override;
};
