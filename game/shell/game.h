// Game: runs one of the small games (MinigameBaseController) placed as its children.
// Before its first frame it takes a controller slot per child, in child order (empty
// for a child without one), and selects the first. The selected index is kept for the
// whole run, so a reloaded scene selects nothing new.
#pragma once

#include <vector>

#include "shell/minigame_base_controller.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class Game : public toy::Behaviour {
    TOY_TYPE(Game)

public:
    enum class BuiltInGames { GamePhone = 1 };

    static constexpr int MINIGAME_MAIN = 0;
    static constexpr int MINIGAME_PUZZLE = 1;
    static constexpr int MINIGAME_RUNNER = 2;

    // The selected controller's index; -1 until one is selected in this run.
    static inline toy::RunStatic<int> game{-1};

    void describe(toy::Describe& d) override;
    void onStart() override;

    // Exits the running controller and starts controller `game`; the one selected
    // already is left as it is.
    void selectGame(int game);

    std::vector<toy::Ref<MinigameBaseController>> gameControllers;
    toy::Ref<MinigameBaseController> actualGameController;
};
