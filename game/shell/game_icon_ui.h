// GameIconUI: a menu icon on the UI canvas. A click launches the minigame its name
// names (see IconName): the grid's vertical position is kept under "MenuYPos" and the
// loading screen plays its transition into the minigame's scene. A name that breaks
// the rule, or a menu without its "GameLoadingScreen", launches nothing.
#pragma once

#include "toy/scene/behaviour.h"

class GameIconUI : public toy::Behaviour {
    TOY_TYPE(GameIconUI)

public:
    static constexpr const char* GRID_NAME = "IconsGrid";
    static constexpr const char* LOADING_SCREEN_NAME = "GameLoadingScreen";
    static constexpr const char* MENU_Y_POS_KEY = "MenuYPos";

    void onUiPointerClick(const toy::PointerEvent& e) override;
    void onUiPointerEnter(const toy::PointerEvent&) override {}
    void onUiPointerUp(const toy::PointerEvent&) override {}
};
