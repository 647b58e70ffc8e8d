// AudioClip: a named, immutable buffer of float PCM samples (interleaved when
// stereo) at the engine's rate of 44100 Hz, mono or stereo. Clips come from WAV
// files (converted on load) or from the synthesizer; sources and the mixer share
// them through std::shared_ptr, so a clip lives as long as a voice plays it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "toy/scene/asset.h"

namespace toy {

class AudioClip : public Asset {
public:
    static constexpr int kFrequency = 44100;

    AudioClip(std::string name, int channels, std::vector<float> samples);

    // The WAV file at `path` converted to float at 44100 Hz, keeping mono or stereo
    // (more channels are mixed down to stereo). Null with one warning when the file
    // is missing or not a WAV SDL can read.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path, std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kFrequency; }
    // Interleaved samples: frames() * channels() values in [-1, 1].
    const std::vector<float>& samples() const { return samples_; }
    size_t frames() const { return samples_.size() / size_t(channels_); }
    // Duration in seconds.
    float length() const { return float(double(frames()) / kFrequency); }

private:
    std::string name_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace toy
