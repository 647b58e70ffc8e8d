// AudioClip: a named, immutable buffer of float PCM samples (interleaved when
// stereo) at the engine's rate of 44100 Hz, mono or stereo. Clips come from WAV
// files (converted on load) or from the synthesizer; sources and the mixer share
// them through std::shared_ptr, so a clip lives as long as a voice plays it.
// Content names a clip "pop" for content/audio/pop.json (a sound description,
// see clip_synthesizer.h) or content/audio/pop.wav, or describes it inline.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
    // The clip content means by `def`: a name, looked up under audio/ in the
    // content folder (then in the folder itself) as NAME.json or NAME.wav, or an
    // inline description (its optional "name" names the clip). Null with one
    // warning when there is no such clip or it is broken. This is the asset loader.
    static std::shared_ptr<AudioClip> fromJson(const nlohmann::json& def,
                                               const std::filesystem::path& contentRoot);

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
