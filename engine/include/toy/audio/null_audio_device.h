// NullAudioDevice: no sound, but playback moves on with the game clock, so that
// isPlaying and playback positions behave in tests and headless runs as they do
// with a real device.
#pragma once

#include "toy/audio/audio_device.h"
#include "toy/audio/mixer.h"

namespace toy {

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    const char* name() const override { return "null"; }
    void update(float dt) override;

private:
    Mixer& mixer_;
};

}  // namespace toy
