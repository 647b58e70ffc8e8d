// SwitchView: the look of an on/off switch in the grown-ups' corner. The content draws both
// looks as children (`onLook`, `offLook`); show() keeps the one that matches switched on.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class SwitchView : public toy::Behaviour {
    TOY_TYPE(SwitchView)

public:
    void describe(toy::Describe& d) override;

    void show(bool on);
    bool isShownOn() const { return shownOn_; }

    toy::Ref<toy::SceneObject> onLook;
    toy::Ref<toy::SceneObject> offLook;

private:
    bool shownOn_ = false;
};
