// GlobalBackButton: the home button on a minigame's canvas; its button's click calls
// BackToMainMenu. When the scene brings a home button of its own (another object named
// "scene-home-btn"), that one takes the job through a HomeButtonScript and this
// button's image is switched off, so it is neither shown nor hit.
#pragma once

#include "toy/scene/behaviour.h"

class GlobalBackButton : public toy::Behaviour {
    TOY_TYPE(GlobalBackButton)

public:
    static constexpr const char* SCENE_HOME_BUTTON_NAME = "scene-home-btn";
    static constexpr const char* CANVAS_SORTING_LAYER = "FrontUI";

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    void BackToMainMenu();
};
