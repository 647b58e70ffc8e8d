// EffectsSwitch: the grown-ups' switch for every sound but the music. The choice is stored
// under "sound_model_config" (1 on, 0 off, as the music's "music_model_config") and applied
// to the world's effects channel, so a sound already playing falls silent too. The run's
// MusicManager (intro, menu) and each scene's AudioManager apply the stored choice when they
// are created, before the scene's first sound.
#pragma once

namespace toy {
class World;
}

namespace Helpers {

class EffectsSwitch {
public:
    static constexpr const char* SOUND_CONFIG_KEY = "sound_model_config";

    static bool isEnabled(toy::World& world);
    // Stores the choice and applies it at once.
    static void enabled(toy::World& world, bool isEnabled);
    // Applies the stored choice.
    static void apply(toy::World& world);
};

}  // namespace Helpers
