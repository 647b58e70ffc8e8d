// AudioSource: a behaviour that plays clips through the world's AudioSystem.
// One main clip (play, stop, pause, loop, a playback position that can be read
// and set) plus any number of one-shots layered over it. Volume, pitch and mute
// apply to everything the source plays, also while it plays.
// Contract:
// - play() restarts a playing clip from the start, resumes a paused one, and
//   otherwise starts at time() (0, or where setTime() put it while stopped).
// - stop() ends the main clip and the one-shots and rewinds to 0; pause() holds
//   both. isPlaying() is the main clip only (paused is not playing).
// - Giving the source another clip stops the main clip and rewinds.
// - A disabled source, or one on an inactive object, plays nothing (one warning)
//   and disabling stops it. playOnAwake plays the clip each time the source
//   becomes enabled and active, creation included (off by default).
#pragma once

#include <memory>
#include <vector>

#include "toy/audio/audio_channel.h"
#include "toy/audio/audio_clip.h"
#include "toy/audio/mixer.h"
#include "toy/scene/behaviour.h"

namespace toy {

class AudioSystem;

class AudioSource : public Behaviour {
    TOY_TYPE(AudioSource)

public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // 0 or below holds playback silent
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // The world's volume control this source answers to (Effects unless set).
    AudioChannel channel() const { return channel_; }
    void setChannel(AudioChannel channel);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    void play();
    void stop();
    void pause();
    void unPause();
    // Plays `clip` once at volume() * volumeScale, over whatever the source plays.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    // Moves playback (or the start of the next play) to `seconds` in [0, clip length].
    void setTime(float seconds);
    // The clip's length in seconds; 0 without a clip.
    float clipLength() const { return clip_ ? clip_->length() : 0; }

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        VoiceId voice;
        float volumeScale;
        bool paused;
    };

    bool canPlay(const char* what) const;
    // Volume times the channel's, 0 when muted.
    float heardVolume() const;
    Mixer& mixer();
    VoiceParams mainParams() const;
    VoiceParams oneShotParams(const OneShot& shot) const;
    bool mainAlive() const;
    // Content or a tween may write the clip field directly: a main voice still
    // playing the former clip is stopped, as setClip() would have.
    void dropStaleVoice();
    // Pushes the described fields (which content and tweens may write directly)
    // to the voices; false once nothing plays any more.
    bool sync();
    void push();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    AudioChannel channel_ = AudioChannel::Effects;

    AudioSystem* system_ = nullptr;  // set at the first play; outlives every source
    VoiceId voice_;
    std::shared_ptr<AudioClip> voiceClip_;  // the clip voice_ plays
    bool paused_ = false;
    float cue_ = 0;  // where the next play starts while stopped
    std::vector<OneShot> oneShots_;
};

}  // namespace toy
