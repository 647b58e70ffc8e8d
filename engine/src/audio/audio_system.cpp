/*
 * Connects the world's frame to the mixer, its output device and the playing sources. It starts on
 * a silent device, which openDevice() replaces only if SDL gives one. Each frame input() updates
 * the device and frees finished clips, and endOfFrame() syncs the sources and drops the idle ones.
 */
#include "toy/audio/audio_system.h"

#include <algorithm>

#include "toy/audio/audio_source.h"
#include "toy/audio/null_audio_device.h"
#include "toy/audio/sdl_audio_device.h"
#include "toy/scene/world.h"

namespace toy {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>(mixer_)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::openDevice() {
    if (auto sdl = SdlAudioDevice::open(mixer_)) device_ = std::move(sdl);
}

void AudioSystem::input(World& world) {
    device_->update(world.unscaledDeltaTime());
    mixer_.collect();
}

void AudioSystem::endOfFrame(World&) {
    std::erase_if(sources_, [](AudioSource* source) { return !source->sync(); });
}

void AudioSystem::setChannelVolume(AudioChannel channel, float volume) {
    // Only stored here; playing sources pick it up at their next sync().
    channelVolumes_[size_t(channel)] = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::track(AudioSource& source) {
    // A source that plays again while tracked must not be listed twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::release(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace toy
