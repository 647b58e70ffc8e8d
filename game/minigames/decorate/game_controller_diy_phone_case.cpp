/*
 * Makes the controller known to the scene system with its stage counter, and offers Init() by name
 * to switch its object on.
 */
#include "minigames/decorate/game_controller_diy_phone_case.h"

#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

void GameControllerDIYPhoneCase::describe(toy::Describe& d) {
    d.field("stageCounter", stageCounter).method("Init", &GameControllerDIYPhoneCase::Init);
}

void GameControllerDIYPhoneCase::Init() { object().setActive(true); }

TOY_REGISTER(GameControllerDIYPhoneCase);
