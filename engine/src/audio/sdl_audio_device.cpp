/*
 * Plays the mixer's output on the default sound device. SDL calls callback() whenever it needs
 * more samples, and that fills the buffer through Mixer::mix(). If no device can be had, open()
 * returns null and leaves the audio subsystem as it found it.
 */
#include "toy/audio/sdl_audio_device.h"

#include <SDL.h>

#include "toy/core/log.h"

namespace toy {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("audio: no sound device (", SDL_GetError(), "), playing silently");
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;  // about 23 ms: short enough for effects, long enough not to starve
    want.callback = &SdlAudioDevice::callback;
    // SDL keeps this raw pointer. Moving the unique_ptr later is fine, because the object itself
    // stays where it is.
    want.userdata = device.get();
    // No allowed changes: SDL converts to whatever the hardware wants.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device->id_ == 0) {
        log::info("audio: cannot open the sound device (", SDL_GetError(), "), playing silently");
        // The destructor does nothing for id 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callbacks start with this call.
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ == 0) return;
    // Closing waits for a running callback, so the mixer must live until here.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* device, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(device);
    // Converts bytes to frames: 8192 bytes of stereo floats are 1024 frames.
    self->mixer_.mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * Mixer::kChannels));
}

}  // namespace toy
