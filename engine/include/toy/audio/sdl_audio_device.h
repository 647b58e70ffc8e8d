// SdlAudioDevice: the system's sound output through SDL, float stereo at the
// mixer's rate; SDL's audio thread pulls the mixer from its callback. The mixer
// must outlive the device (closing the device waits for the callback to return).
#pragma once

#include <cstdint>
#include <memory>

#include "toy/audio/audio_device.h"
#include "toy/audio/mixer.h"

namespace toy {

class SdlAudioDevice : public AudioDevice {
public:
    // The opened, running device, or null with one log line when SDL has none.
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer);
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    void update(float) override {}

private:
    SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    static void callback(void* device, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t id_ = 0;  // an SDL_AudioDeviceID
};

}  // namespace toy
