/*
 * Resets the state that the wash elements share and gives the minigame one entry point for sounds,
 * which passes tag, volume and pitch on to the scene's AudioManager.
 */
#include "minigames/pet_bathroom/game_controller_pet_bathroom.h"

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "minigames/pet_bathroom/wash_element.h"
#include "toy/core/log.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(GameControllerPetBathroom);

void GameControllerPetBathroom::onCreate() {
    TouchHandlerExtended::Init();
    // Elements add themselves to these lists when enabled, so clearing later would drop live ones
    // from the count.
    WashElement::mudsActive->clear();
    WashElement::soapActive->clear();
    WashElement::waterActive->clear();
}

void GameControllerPetBathroom::GameAudios::Play(const std::string& tag, float vol, float pitch) {
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get()) {
        sounds->PlayClip(tag, vol, pitch);
    } else if (!*warnedNoAudioManager) {
        *warnedNoAudioManager = true;
        toy::log::warning("Pet bathroom: the scene has no AudioManager, its sounds stay silent");
    }
}
