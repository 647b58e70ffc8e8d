/*
 * Plays one main clip and any number of overlapping one-shots through the mixer, holding only
 * their voice ids. Setters push new values to the voices at once. A successful play also registers
 * the source with the audio system, whose end of frame calls sync() until no voice is left.
 * system_ stays null until the mixer is first needed, so code that can run earlier checks it. cue_
 * is the start position for the next play and counts only while no main voice is alive.
 */
#include "toy/audio/audio_source.h"

#include <algorithm>

#include "toy/audio/audio_system.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

TOY_REGISTER(AudioSource);

// The world destroys its objects before its systems, so system_ is still there.
AudioSource::~AudioSource() {
    if (!system_) return;
    stop();
    // The system keeps raw pointers to its sources, so this one has to leave the list before it is
    // gone.
    system_->release(*this);
}

Mixer& AudioSource::mixer() {
    // Found on first use and then kept. play() and playOneShot() rely on this having run when they
    // use system_ directly.
    if (!system_) system_ = &world().system<AudioSystem>();
    return system_->mixer();
}

// The mixer ends voices by itself, so a set voice_ does not prove that it still sounds.
bool AudioSource::mainAlive() const { return system_ && voice_ && system_->mixer().alive(voice_); }

// Source volume 0.5 on a channel at 0.5 gives 0.25. A muted voice gets gain 0 but keeps moving
// through its clip.
float AudioSource::heardVolume() const {
    if (mute_) return 0;
    return std::clamp(volume_, 0.0f, 1.0f) * (system_ ? system_->channelVolume(channel_) : 1.0f);
}

VoiceParams AudioSource::mainParams() const { return {heardVolume(), pitch_, loop_, paused_}; }

// One-shots share the source's volume and pitch but never loop, and each has its own paused flag.
VoiceParams AudioSource::oneShotParams(const OneShot& shot) const {
    return {heardVolume() * shot.volumeScale, pitch_, false, shot.paused};
}

void AudioSource::setChannel(AudioChannel channel) {
    channel_ = channel;
    push();
}

bool AudioSource::canPlay(const char* what) const {
    // Not isActiveAndEnabled(): a behaviour created before this one on the same
    // object may play it before its own onEnable has run.
    if (enabled() && object().activeInHierarchy()) return true;
    log::warning("audio source on '", name(), "' is disabled or inactive: cannot ", what);
    return false;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    cue_ = 0;
    dropStaleVoice();
}

// Stops a main voice whose clip is no longer clip_; one-shots go on. play() and sync() call it
// too, which covers a clip_ changed by other means than setClip().
void AudioSource::dropStaleVoice() {
    if (!voice_ || voiceClip_ == clip_) return;
    mixer().stop(voice_);
    voice_ = {};
    voiceClip_.reset();
    paused_ = false;
    cue_ = 0;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    push();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    push();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    push();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    push();
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (!clip_) {
        log::warning("audio source on '", name(), "': no clip to play");
        return;
    }
    // Must come before the paused check, or a paused voice of the previous clip would be resumed
    // instead of the new clip starting.
    dropStaleVoice();
    if (paused_ && mainAlive()) {
        unPause();
        return;
    }
    Mixer& m = mixer();
    // After setTime(2) on a stopped source, play() starts at 2 s; a second play() while it sounds
    // restarts at 0.
    const double start = mainAlive() ? 0.0 : cue_;
    if (voice_) m.stop(voice_);
    paused_ = false;
    voice_ = m.play(clip_, mainParams(), start);
    // The mixer returns an empty id when it cannot start the clip; then no voice clip is kept and
    // the source is not tracked for it.
    voiceClip_ = voice_ ? clip_ : nullptr;
    cue_ = 0;
    if (voice_) system_->track(*this);
}

void AudioSource::stop() {
    if (system_) {
        if (voice_) system_->mixer().stop(voice_);
        for (const OneShot& shot : oneShots_) system_->mixer().stop(shot.voice);
    }
    voice_ = {};
    voiceClip_.reset();
    oneShots_.clear();
    paused_ = false;
    cue_ = 0;
}

void AudioSource::pause() {
    // Set only for a live main voice, so a pause with nothing playing does not mark a later main
    // voice as paused.
    paused_ = mainAlive();
    for (OneShot& shot : oneShots_) shot.paused = true;
    push();
}

void AudioSource::unPause() {
    paused_ = false;
    for (OneShot& shot : oneShots_) shot.paused = false;
    push();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        log::warning("audio source on '", name(), "': no clip for a one-shot");
        return;
    }
    if (!canPlay("play a one-shot")) return;
    // A negative scale becomes silence; a scale above 1 is allowed and makes the shot louder than
    // the source.
    OneShot shot{{}, std::max(volumeScale, 0.0f), false};
    shot.voice = mixer().play(std::move(clip), oneShotParams(shot));
    if (!shot.voice) return;
    oneShots_.push_back(shot);
    system_->track(*this);
}

bool AudioSource::isPlaying() const { return mainAlive() && !paused_; }

float AudioSource::time() const { return mainAlive() ? float(system_->mixer().position(voice_)) : cue_; }

void AudioSource::setTime(float seconds) {
    if (!clip_) {
        log::warning("audio source on '", name(), "': no clip to set the time of");
        return;
    }
    // Written as a negated range so that NaN is refused too. Both 0 and the exact length are
    // accepted.
    if (!(seconds >= 0 && seconds <= clip_->length())) {
        log::warning("audio source on '", name(), "': time ", seconds, " is outside clip '", clip_->name(),
                     "' (", clip_->length(), " s)");
        return;
    }
    if (mainAlive() && voiceClip_ == clip_)
        system_->mixer().seek(voice_, seconds);
    else
        cue_ = seconds;
}

void AudioSource::push() {
    if (!system_) return;
    Mixer& m = system_->mixer();
    if (voice_) m.update(voice_, mainParams());
    for (const OneShot& shot : oneShots_) m.update(shot.voice, oneShotParams(shot));
}

// Returns whether the source must stay tracked. Needs system_, which is set for a tracked source.
// Pushing each frame is also how a changed channel volume reaches voices already playing.
bool AudioSource::sync() {
    dropStaleVoice();
    push();
    Mixer& m = system_->mixer();
    // Finished one-shots are forgotten here, since the mixer does not report their end.
    std::erase_if(oneShots_, [&m](const OneShot& shot) { return !m.alive(shot.voice); });
    if (voice_ && !m.alive(voice_)) {
        voice_ = {};
        voiceClip_.reset();
        paused_ = false;
    }
    return voice_ || !oneShots_.empty();
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::describe(Describe& d) {
    Behaviour::describe(d);
    d.field("clip", clip_)
        .field("volume", volume_)
        .field("pitch", pitch_)
        .field("loop", loop_)
        .field("mute", mute_)
        .field("playOnAwake", playOnAwake_)
        .field("channel", channel_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause);
}

}  // namespace toy
