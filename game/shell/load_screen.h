// LoadScreen: a splash on the object of a ChangeScene. Half a second after its first
// frame it starts that change and invokes onHide. fade() sets the alpha of its image and
// of every image below it, for an animation of the splash to call by name.
#pragma once

#include <vector>

#include "shell/change_scene.h"
#include "toy/core/color.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/ref.h"
#include "toy/ui/ui_image.h"

class LoadScreen : public toy::Behaviour {
    TOY_TYPE(LoadScreen)

public:
    static constexpr float HIDE_DELAY = 0.5f;

    void describe(toy::Describe& d) override;
    void onStart() override;

    toy::Ref<toy::UiImage> image;
    toy::Color logoColor;
    std::vector<toy::Ref<toy::UiImage>> imageChilds;
    toy::Color childColor;
    toy::Event<> onHide;
    toy::Ref<ChangeScene> changeScene;

private:
    toy::Routine hide();
    void fade(float alpha);
};
