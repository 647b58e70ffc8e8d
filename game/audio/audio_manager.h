// AudioManager: the sound effects of one scene, played by string tag. The scene
// sets the table of effects (`audios`): each names a clip, optionally its own
// audio source (needed for fades and pitch by tag) and a minimum time between
// two plays, which several tags may share through `customTagTime`. Effects
// without a source of their own play on the manager's `mainAudio`. Each scene
// brings its own manager; a second one in a scene removes its scene object.
// Unknown tags and missing sources are one warning each, and nothing plays.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/tween/tween_handle.h"

namespace toy {
class TweenManager;
}

namespace Helpers {

class AudioManager : public toy::Behaviour {
    TOY_TYPE(AudioManager)

public:
    // One effect of the table.
    struct Audio {
        std::string tag;
        std::shared_ptr<toy::AudioClip> clip;
        toy::Ref<toy::AudioSource> audioSource;  // optional
        float minTime = 0;                       // seconds between two plays; 0 or less: no limit
        bool useCustomTime = false;              // limit with the timer of the entry `customTagTime`
        std::string customTagTime;
        float timeElpse = 0;  // game time of the last limited play

        void describe(toy::Describe& d);
    };

    static inline toy::RunStatic<toy::Ref<AudioManager>> instance;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    void PlayClip(const std::string& tag, float vol, float pitch);
    // Starts the effect on its own source from silence, fading up to `vol`.
    void PlayFadeAudio(const std::string& tag, float vol, float time, bool loop);
    // Fades the effect's own source out and stops it.
    void StopAudioFade(const std::string& tag, float time);
    // Stops `stopAudio`, or mainAudio when none is given.
    void StopAudios(toy::AudioSource* stopAudio = nullptr);
    void FadeBackground(float vol, float time);
    void ChangePitchBG(float pitch, float time);
    void ChangePitchSound(const std::string& tag, float pitch);

    toy::Ref<toy::AudioSource> backgroundSound;
    std::vector<Audio> audios;
    std::vector<std::string> clipsTags;
    // Tag -> index of its entry in `audios`.
    std::unordered_map<std::string, size_t> clipsDictionary;
    toy::Ref<toy::AudioSource> mainAudio;

private:
    // Builds the table at start, or earlier when a behaviour that started first plays.
    void buildTable();
    Audio* find(const std::string& tag);
    // The entry, or null and the warning for an unknown tag.
    Audio* findOrWarn(const std::string& tag);
    // The entry, when it has a source of its own; otherwise null and one warning.
    Audio* findWithSource(const std::string& tag);
    bool mayPlay(Audio& entry);
    toy::TweenManager& tweens();
    toy::TweenHandle tweenVolume(toy::AudioSource& source, float vol, float time);

    bool tableBuilt_ = false;
};

}  // namespace Helpers
