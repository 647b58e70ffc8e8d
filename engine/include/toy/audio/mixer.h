// Mixer: a fixed set of voices, each playing one clip at its own volume, pitch
// (resampled by linear interpolation: pitch 2 plays twice as fast and half as
// long), loop flag and pause flag, summed into interleaved stereo float frames
// clamped to [-1, 1].
// Thread contract: the device's audio thread calls mix(); the main thread calls
// everything else. Each call holds one short lock; mix() never allocates, logs or
// frees a clip (finished voices keep theirs until the main thread's collect()).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "toy/audio/audio_clip.h"

namespace toy {

// A voice of the mixer. Slots are reused with a new generation, so a stale id
// never reaches a newer voice.
struct VoiceId {
    uint32_t slot = 0;  // 0 is none
    uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceParams {
    float volume = 1;
    float pitch = 1;  // 0 or below holds the voice silent where it is
    bool loop = false;
    bool paused = false;
};

class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;

    explicit Mixer(int outputRate = AudioClip::kFrequency);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int outputRate() const { return outputRate_; }

    // Starts `clip` at `startSeconds` into it. None, with one warning, when every
    // voice is busy or there is no clip.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double startSeconds = 0);
    void update(VoiceId voice, const VoiceParams& params);
    // Moves the voice to `seconds` into its clip (clamped to the clip).
    void seek(VoiceId voice, double seconds);
    void stop(VoiceId voice);
    // The voice was started and has neither ended nor been stopped (paused counts).
    bool alive(VoiceId voice) const;
    // Seconds into the voice's clip; 0 once the voice is gone.
    double position(VoiceId voice) const;
    int aliveVoices() const;
    // Voices started since the mixer was made: what tests and reports count sounds by.
    uint64_t voicesStarted() const;

    void setMasterVolume(float volume);
    float masterVolume() const;

    // Audio thread: writes `frames` interleaved stereo frames to `out`.
    void mix(float* out, int frames);
    // Moves every voice on as if `frames` output frames had been mixed (the null
    // device's clock); fractional frames carry over exactly.
    void advance(double frames);
    // Main thread: releases the clips of voices that have ended.
    void collect();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // set while the slot is taken
        const float* data = nullptr;
        size_t frames = 0;
        int channels = 1;
        double step = 1;  // source frames per output frame, pitch included
        double position = 0;
        float gain = 1;
        bool loop = false, paused = false, ended = false;
        uint32_t generation = 0;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void apply(Voice& v, const VoiceParams& params) const;
    static void mixVoice(Voice& v, float* out, int frames);
    static void wrapOrEnd(Voice& v);

    const int outputRate_;
    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    float masterVolume_ = 1;
    uint64_t started_ = 0;
};

}  // namespace toy
