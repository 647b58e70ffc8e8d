// GameControllerMusic: the music studio. It plays the run's songs on the shared
// MusicManager (album covers, names and the manager's tracks are parallel lists; the
// choice is kept under "song"), runs the timeline bar from its start to local x 0 over
// what is left of the song and then moves on to the next one, toggles play and pause,
// changes songs, takes the timeline's scrubs, and sends bursts of pooled emojis for the
// instrument buttons, each with its own note in the song's key. A song change or a scrub plays the song 0.5 s
// later; every change first drops the pending delayed calls, the music fades and the bar's tween.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/music_manager.h"
#include "minigames/music/shake_instrument.h"
#include "motion/object_pooling.h"
#include "toy/core/math.h"
#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"

namespace toy {
class AudioSource;
class TweenManager;
}  // namespace toy

class GameControllerMusic : public toy::Behaviour {
    TOY_TYPE(GameControllerMusic)

public:
    static constexpr const char* SONG_KEY = "song";

    void describe(toy::Describe& d) override;
    void onCreate() override;

    // The play/pause button: plays the current song from where its bar stands (the bar
    // and the song keep in step), or stops it when it plays.
    void PlaySong();
    void NextSong();
    void PrevSong();
    // Any song but the current one.
    void RandomSong();
    void StopSong();
    void FadeAudio();
    // After a scrub: the song goes on from the share of the way the bar has travelled.
    void SetSongPosition();
    // An instrument: 5 to 10 emojis from the pool tagged `index` in decimal.
    void SpawnParticle(int index);

    toy::Ref<toy::Transform> timelapseBar;
    toy::Ref<toy::SceneObject> posGenEmojis;
    toy::Ref<toy::TextLabel> textSongName;
    toy::Ref<toy::SpriteRenderer> spriteRendererAlbum;
    toy::Ref<toy::SpriteRenderer> spriteRendererPlay;
    // [0] shown while a song plays, [1] while it is stopped.
    std::vector<std::shared_ptr<toy::Sprite>> spritesPlay;
    std::vector<std::shared_ptr<toy::Sprite>> spritesAlbums;
    std::vector<std::string> songsNames;
    // The clip tag of each instrument button (its own sound besides the emojis' plops),
    // and each song's key in semitones from C, to tune the instruments to it.
    std::vector<std::string> instrumentSounds{"drum", "guitar", "piano", "trumpet"};
    std::vector<int> songKeys;
    toy::Ref<ObjectPooling> pooling;
    // The bar's local start; its way ends at local x 0.
    toy::Vec2 originPosBar{0, 0};
    toy::Ref<ShakeInstrument> shakeAlbum;
    toy::Ref<Model::MusicManager> musicManager;
    int songId = 0;
    bool isPlaying = false;

private:
    int songCount() const { return int(spritesAlbums.size()); }
    void changeSong(int newSongId);
    void showSong();
    void showPlayButton();
    // The music manager's source; none when the run has no music manager with one.
    toy::AudioSource* music() const;
    // Ends the music manager's fades and the volume tween on its source.
    void endFades();
    void killVolumeTween();
    // Where in the clip the bar's travelled share of its way points; 0 outside the clip.
    float barSongTime(const toy::AudioSource& source) const;
    void warnAboutMissingContent();
    // The instrument's own note, tuned to the song that plays; the drum (index 0) unpitched.
    void playInstrument(int index);
    std::vector<int> instrumentTaps;
    toy::TweenManager& tweens();
};
