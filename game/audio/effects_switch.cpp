/*
 * Keeps the effects choice in the preferences and turns it into the effects channel's volume, 1 or
 * 0.
 */
#include "audio/effects_switch.h"

#include "toy/audio/audio_system.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

namespace Helpers {

// Without a stored choice effects are on; a stored value other than 1 means off.
bool EffectsSwitch::isEnabled(toy::World& world) { return world.prefs().getInt(SOUND_CONFIG_KEY, 1) == 1; }

void EffectsSwitch::enabled(toy::World& world, bool isEnabled) {
    world.prefs().setInt(SOUND_CONFIG_KEY, isEnabled ? 1 : 0);
    apply(world);
}

void EffectsSwitch::apply(toy::World& world) {
    world.system<toy::AudioSystem>().setChannelVolume(toy::AudioChannel::Effects,
                                                      isEnabled(world) ? 1.0f : 0.0f);
}

}  // namespace Helpers
