/*
 * Mixes a set of voice slots into interleaved stereo floats. Callers hold ids made of a slot and a
 * generation, and the id stops matching once the slot is stopped, collected or reused. One mutex
 * guards all voices and the master volume, because mix() can run on the sound device's thread
 * while the game calls the rest. A voice that ends inside mix() keeps its clip until play() reuses
 * the slot or collect() empties it, so mixing never frees a clip.
 */
#include "toy/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toy/core/log.h"

namespace toy {

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {}

// Slots in ids count from 1. If slot 3 is reused and goes from generation 5 to 6, an id with
// generation 5 finds nothing. The caller must hold the mutex.
Mixer::Voice* Mixer::find(VoiceId voice) {
    if (!voice || voice.slot > voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot - 1];
    return v.clip && v.generation == voice.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId voice) const { return const_cast<Mixer*>(this)->find(voice); }

void Mixer::apply(Voice& v, const VoiceParams& params) const {
    v.gain = std::max(params.volume, 0.0f);
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output has step 0.5 at pitch 1
    // and 1.0 at pitch 2. A pitch of 0 or less gives step 0, and the voice stands still but stays
    // alive.
    v.step = std::max(params.pitch, 0.0f) * double(v.clip->frequency()) / double(outputRate_);
    v.loop = params.loop;
    v.paused = params.paused;
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double startSeconds) {
    if (!clip || clip->frames() == 0) {
        log::warning("mixer: nothing to play (", clip ? "empty clip '" + clip->name() + "'" : "no clip", ")");
        return {};
    }
    std::shared_ptr<const AudioClip> released;  // freed outside the lock
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        // An ended voice counts as free even before collect() has emptied it.
        if (v.clip && !v.ended) continue;
        released = std::move(v.clip);
        v.clip = std::move(clip);
        // The raw pointer stays valid because the voice holds the clip.
        v.data = v.clip->samples().data();
        v.frames = v.clip->frames();
        v.channels = v.clip->channels();
        v.ended = false;
        v.generation++;
        apply(v, params);
        v.position = std::clamp(startSeconds * v.clip->frequency(), 0.0, double(v.frames));
        // A start at the very end wraps to 0 when looping; otherwise the voice has ended at once,
        // and the returned id is not alive.
        wrapOrEnd(v);
        ++started_;
        return {uint32_t(i + 1), v.generation};
    }
    log::warning("mixer: all ", kMaxVoices, " voices busy, '", clip->name(), "' not played");
    return {};
}

void Mixer::update(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) apply(*v, params);
}

void Mixer::seek(VoiceId voice, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    // Seeking cannot revive a voice that has ended.
    if (!v || v->ended) return;
    v->position = std::clamp(seconds * v->clip->frequency(), 0.0, double(v->frames));
    wrapOrEnd(*v);
}

void Mixer::stop(VoiceId voice) {
    // Declared before the lock, so it is destroyed after the unlock and a large clip is not freed
    // while the audio thread waits.
    std::shared_ptr<const AudioClip> released;
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) released = std::move(v->clip);
}

bool Mixer::alive(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v && !v->ended;
}

double Mixer::position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v && !v->ended ? v->position / v->clip->frequency() : 0.0;
}

uint64_t Mixer::voicesStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

int Mixer::aliveVoices() const {
    std::lock_guard lock(mutex_);
    return int(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && !v.ended; }));
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::max(volume, 0.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

// Restores the rule that a live position lies below the clip's length. With 100 frames, a looping
// position of 250 becomes 50, however many rounds were passed.
void Mixer::wrapOrEnd(Voice& v) {
    const double length = double(v.frames);
    if (v.position < length) return;
    if (v.loop)
        v.position = std::fmod(v.position, length);
    else
        v.ended = true;
}

// Adds to what is already in out. Needs a live voice with a step above 0, since it divides by the
// step, and at least one frame, which play() ensures.
void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const float* d = v.data;
    const size_t count = v.frames;
    const double last = double(count - 1);
    const double step = v.step;
    const float gain = v.gain;
    const bool stereo = v.channels == 2;
    int done = 0;
    while (done < frames && !v.ended) {
        double pos = v.position;
        // Frames whose two interpolation points both lie inside the clip; the
        // margin of one step keeps rounding from reaching past the last frame.
        const double room = (last - pos) / step;
        // With 100 frames, position 96.5 and step 1, room is 2.5 and run is 2: frames 96.5 and
        // 97.5 are read here. Position 98.5 is left to the slower path below, which also handles
        // 99.5.
        const int run = room >= 1 ? int(std::min<double>(frames - done, room)) : 0;
        float* o = out + 2 * done;
        if (stereo) {
            for (int j = 0; j < run; ++j, pos += step) {
                const size_t i = size_t(pos);
                const float f = float(pos - double(i));
                const float* s = d + 2 * i;
                o[2 * j] += gain * (s[0] + (s[2] - s[0]) * f);
                o[2 * j + 1] += gain * (s[1] + (s[3] - s[1]) * f);
            }
        } else {
            for (int j = 0; j < run; ++j, pos += step) {
                const size_t i = size_t(pos);
                const float f = float(pos - double(i));
                const float s = gain * (d[i] + (d[i + 1] - d[i]) * f);
                o[2 * j] += s;
                o[2 * j + 1] += s;
            }
        }
        done += run;
        if (run > 0 || done >= frames) {
            v.position = pos;
            continue;
        }
        // One frame between the last sample and the end (or the loop's start).
        const size_t i = std::min(size_t(pos), count - 1);
        const size_t next = i + 1 < count ? i + 1 : 0;
        const float f = float(pos - double(i));
        // At 99.5 of 100 a looping voice blends half the last frame with half the first, which
        // avoids a click at the seam. Without a loop the second half is silence.
        const float nextWeight = i + 1 < count || v.loop ? f : 0.0f;
        for (int c = 0; c < 2; ++c) {
            const size_t ch = stereo ? size_t(c) : 0;
            const float a = d[i * v.channels + ch], b = d[next * v.channels + ch];
            o[c] += gain * (a * (1 - f) + b * nextWeight);
        }
        ++done;
        v.position = pos + step;
        wrapOrEnd(v);
    }
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.clip && !v.ended && !v.paused && v.step > 0) mixVoice(v, out, frames);
    // Limiting comes after the sum and the master volume: two voices at 0.8 add up to 1.6 and
    // leave as 1.0.
    const float master = masterVolume_;
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

// Moves the voices on without producing sound, by the same step and end rules as mixing, so they
// still end or loop on time.
void Mixer::advance(double frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.clip || v.ended || v.paused) continue;
        v.position += frames * v.step;
        wrapOrEnd(v);
    }
}

void Mixer::collect() {
    // Declared before the lock for the same reason as in stop(): the clips are freed after the
    // unlock.
    std::vector<std::shared_ptr<const AudioClip>> released;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.clip && v.ended) released.push_back(std::move(v.clip));
}

}  // namespace toy
