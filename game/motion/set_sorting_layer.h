// SetSortingLayer: before the first frame, puts a renderer in a sorting layer at an
// order within it. Without a renderer set in the scene it takes the one on its own
// object; on a puppet, whose parts draw for it, it sorts the puppet.
#pragma once

#include <string>

#include "toy/render/drawable.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class SetSortingLayer : public toy::Behaviour {
    TOY_TYPE(SetSortingLayer)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    void SetLayer();

    toy::Ref<toy::Drawable> MyRenderer;
    std::string MySortingLayer;
    int MySortingOrderInLayer = 0;
};
