// AudioSystem: the world's sound: one mixer and the device it plays on (the null
// device until openDevice() finds a real one). Each frame it moves the device's
// clock on (phase 1) and, after the frame's scripts and tweens, hands the
// sources' settings to their voices (phase 10). Reach it with
// world.system<AudioSystem>().
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "toy/audio/audio_channel.h"
#include "toy/audio/audio_device.h"
#include "toy/audio/mixer.h"
#include "toy/scene/system.h"

namespace toy {

class AudioSource;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Plays through the system's sound device; stays on the null device, with one
    // log line, when there is none.
    void openDevice();
    const AudioDevice& device() const { return *device_; }
    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    // The listener's volume over every source, 1 by default.
    float volume() const { return mixer_.masterVolume(); }
    void setVolume(float volume) { mixer_.setMasterVolume(volume); }
    // Each channel's volume over its sources, 1 by default; playing sources follow at the
    // end of the frame.
    float channelVolume(AudioChannel channel) const { return channelVolumes_[size_t(channel)]; }
    void setChannelVolume(AudioChannel channel, float volume);

    void input(World& world) override;
    void endOfFrame(World& world) override;

private:
    friend class AudioSource;
    // Sources with voices in the mixer, synced each frame.
    void track(AudioSource& source);
    void release(AudioSource& source);

    Mixer mixer_;  // before device_: the device stops pulling it before it goes
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::array<float, 2> channelVolumes_{1, 1};
};

}  // namespace toy
