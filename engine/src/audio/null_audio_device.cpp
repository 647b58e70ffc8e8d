/*
 * Advances the mixer by elapsed time, producing no sound.
 */
#include "toy/audio/null_audio_device.h"

namespace toy {

void NullAudioDevice::update(float dt) {
    if (dt > 0) mixer_.advance(double(dt) * mixer_.outputRate());
}

}  // namespace toy
