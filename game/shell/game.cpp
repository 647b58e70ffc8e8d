/*
 * Fills one slot per child when the scene starts, then hands control between controllers by slot
 * index, so the order of the children decides which index starts which game.
 */
#include "shell/game.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(Game);

void Game::describe(toy::Describe& d) { d.method("selectGame", &Game::selectGame); }

void Game::onStart() {
    gameControllers.clear();
    for (toy::Transform* child : transform().children())
        gameControllers.emplace_back(child->object().getComponent<MinigameBaseController>());
    selectGame(MINIGAME_MAIN);
}

void Game::selectGame(int selected) {
    if (selected == game) return;
    if (selected < 0 || selected >= int(gameControllers.size()) || !gameControllers[selected]) {
        toy::log::warning("Game: no controller ", selected, " under '", name(), "'");
        return;
    }
    // Set before Exit and Init run, so a call made from inside either for this same index returns
    // at once.
    game = selected;
    if (actualGameController) actualGameController->Exit();
    actualGameController = gameControllers[selected];
    actualGameController->Init();
}
