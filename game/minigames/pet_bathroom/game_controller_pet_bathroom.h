// GameControllerPetBathroom: the pet bathroom's controller. At creation it makes sure the
// touch dispatcher exists and starts the scene with empty lists of mud spots, soap bubbles
// and water drops, so it must be created before any wash element is enabled.
// GameAudios names the minigame's sounds, each a tag of the scene's AudioManager, and plays them.
#pragma once

#include <string>

#include "toy/scene/behaviour.h"
#include "toy/scene/run_static.h"

class GameControllerPetBathroom : public toy::Behaviour {
    TOY_TYPE(GameControllerPetBathroom)

public:
    struct GameAudios {
        static constexpr const char* Water = "jet";
        static constexpr const char* Sponge = "sponge";
        static constexpr const char* Clean = "clean";
        static constexpr const char* Drag = "drag";
        static constexpr const char* Drop = "drop";
        static constexpr const char* Plop = "plop";
        // Followed by a digit 1 to 8.
        static constexpr const char* Bubble = "bubble";
        static constexpr const char* WaterDrops = "waterdrops";
        static constexpr const char* CleanMud = "cleanMud";
        static constexpr const char* CleanSoap = "cleanSoap";
        static constexpr const char* CleanWater = "cleanWater";
        static constexpr const char* Celebration = "celebration";
        static constexpr const char* Succes = "complete";

        // Plays `tag` through the scene's AudioManager; a scene without one is one warning a run.
        static void Play(const std::string& tag, float vol, float pitch);
        static inline toy::RunStatic<bool> warnedNoAudioManager;
    };

    void onCreate() override;
};
