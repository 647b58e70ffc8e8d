// HomeButtonScript: the home button of a minigame, on a world-space object with a
// collider. A press on the collider that is released there (without the pointer
// leaving it first) goes back to the menu: OnChangeScene counts one more return under
// "PlayedMinigames" and loads "MainMenu" through the scene's "ChangeScene" object.
#pragma once

#include "toy/scene/behaviour.h"

class HomeButtonScript : public toy::Behaviour {
    TOY_TYPE(HomeButtonScript)

public:
    static constexpr const char* PLAYED_KEY = "PlayedMinigames";
    static constexpr const char* CHANGE_SCENE_NAME = "ChangeScene";
    static constexpr const char* MENU_SCENE = "MainMenu";

    static void OnChangeScene();

    void onStart() override { isMouseDown = false; }
    void onPointerDown() override { isMouseDown = true; }
    void onPointerExit() override { isMouseDown = false; }
    void onPointerUp() override;

    bool isMouseDown = false;
};
