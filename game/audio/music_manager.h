// MusicManager: the background music of the whole run. One persistent instance
// owns a looping audio source, the selectable tracks and the default track (the
// clip its source holds in the scene), plays and stops with optional linear fades,
// and remembers under "music_model_config" (1 on, 0 off) whether music is enabled.
// A second manager removes its own scene object at creation.
#pragma once

#include <memory>
#include <vector>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

namespace Model {

class MusicManager : public toy::Behaviour {
    TOY_TYPE(MusicManager)

public:
    static constexpr const char* MUSIC_CONFIG_KEY = "music_model_config";

    static inline toy::RunStatic<toy::Ref<MusicManager>> instance;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    // 0 plays or stops at once; otherwise fades over that many seconds. Each does
    // nothing when the music already plays (Play) or is already silent (Stop).
    void Play(float fadeDuration);
    void Stop(float fadeDuration);
    // Track `index`, or the default track when index >= tracks.size(); then Play.
    // Another track stops the one playing; the same track goes on where it is.
    void playTrack(int index, float fadeDuration);
    void playDefaultTrack(float fadeDuration);
    // The tracks plus the default track.
    int totalTracks() const { return int(tracks.size()) + 1; }

    void setVolume(float newVolume);
    void mute(bool active);
    // Switches the music on or off and stores the choice for later runs.
    void enabled(bool isEnabled);
    using toy::Behaviour::enabled;
    bool isEnabled() const;

    std::vector<std::shared_ptr<toy::AudioClip>> tracks;
    std::shared_ptr<toy::AudioClip> defaultTrack;
    toy::Ref<toy::AudioSource> sound;
    // The nominal volume, restored after every fade.
    float volume = 1;

protected:
    virtual toy::Routine fadeStop(float fadeDuration);
    virtual toy::Routine fadePlay(float fadeDuration);
};

}  // namespace Model
