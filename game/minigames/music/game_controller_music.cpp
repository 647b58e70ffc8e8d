/*
 * Keeps a song and its timeline bar in step, with the bar's position as the reference: barSongTime
 * turns it into the time the source is set to. The end of the bar's tween calls NextSong, while
 * delayed calls by name start PlaySong after a change or a scrub and FadeAudio half a second
 * before the end. PlaySong is a toggle on isPlaying, so a delayed PlaySong starts the music only
 * if that flag was cleared first. The bar and the audio source each carry their own tween, killed
 * by target.
 */
#include "minigames/music/game_controller_music.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "localization/multilanguage_text.h"
#include "minigames/music/instrument_tuning.h"
#include "minigames/music/spawn_emoji_alt.h"
#include "toy/audio/audio_source.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(GameControllerMusic);

void GameControllerMusic::describe(toy::Describe& d) {
    d.field("timelapseBar", timelapseBar)
        .field("posGenEmojis", posGenEmojis)
        .field("textSongName", textSongName)
        .field("spriteRendererAlbum", spriteRendererAlbum)
        .field("spriteRendererPlay", spriteRendererPlay)
        .field("spritesPlay", spritesPlay)
        .field("spritesAlbums", spritesAlbums)
        .field("songsNames", songsNames)
        .field("instrumentSounds", instrumentSounds)
        .field("songKeys", songKeys)
        .field("songId", songId)
        .field("isPlaying", isPlaying);
    d.method("PlaySong", &GameControllerMusic::PlaySong)
        .method("NextSong", &GameControllerMusic::NextSong)
        .method("PrevSong", &GameControllerMusic::PrevSong)
        .method("RandomSong", &GameControllerMusic::RandomSong)
        .method("StopSong", &GameControllerMusic::StopSong)
        .method("FadeAudio", &GameControllerMusic::FadeAudio)
        .method("SetSongPosition", &GameControllerMusic::SetSongPosition)
        .method("SpawnParticle", &GameControllerMusic::SpawnParticle);
}

void GameControllerMusic::onCreate() {
    TouchHandlerExtended::Init();
    // Read before any tween moves the bar: changeSong rewinds to this point and barSongTime
    // measures the way from it.
    if (timelapseBar) {
        const toy::Vec3 p = timelapseBar->localPosition();
        originPosBar = {p.x, p.y};
    }
    musicManager = Model::MusicManager::instance->get();
    songId = world().prefs().getInt(SONG_KEY, 0);
    // With no albums this holds even for 0; songId then stays 0 and showSong draws nothing.
    if (songId < 0 || songId >= songCount()) {
        toy::log::warning("GameControllerMusic: the stored song ", songId, " is not one of the ", songCount(),
                          " albums; the first one plays");
        songId = 0;
    }
    showSong();
    pooling = getComponent<ObjectPooling>();
    if (spriteRendererAlbum) shakeAlbum = spriteRendererAlbum->getComponent<ShakeInstrument>();
    warnAboutMissingContent();
    // The source is shared, so whatever it still plays is cut without a fade before the first song
    // starts.
    if (toy::AudioSource* source = music()) {
        musicManager->Stop(0);
        if (source->clip()) source->setTime(0);
    }
    PlaySong();
}

void GameControllerMusic::PlaySong() {
    if (isPlaying) {
        StopSong();
        return;
    }
    // A fade-out left running would silence and stop the song that starts below.
    endFades();
    if (shakeAlbum) shakeAlbum->Begin();
    isPlaying = true;
    showPlayButton();
    toy::AudioSource* source = music();
    // The cover and the button already show a playing song here; without a source the bar gets no
    // tween, so no next song follows by itself.
    if (!source) return;
    // The song goes on from where its bar stands, so the two keep in step: a fade-out ends
    // in a stop, which rewinds the source, and a scrub shorter than the fade leaves the
    // source running on silently past the point the child chose.
    if (source->clip()) source->setTime(barSongTime(*source));
    musicManager->playTrack(songId, 0);
    // Without a length, rest below would not be a positive duration for the tween whose end starts
    // the next song.
    if (source->clipLength() <= 0) {
        toy::log::warning("GameControllerMusic: song ", songId, " has no clip to play");
        return;
    }
    // Fades in from the current volume, which SetSongPosition has put at 0 after a scrub.
    tweens().to<float>(
        *source, [source] { return source->volume(); }, [source](const float& v) { source->setVolume(v); },
        1.0f, 0.5f);
    // The bar keeps one speed wherever it resumes. For a 120 s song and a bar that starts at x -6
    // and stands at -3, the source is at 60 s, so the last 3 units take 60 s and FadeAudio comes
    // after 59.5 s.
    const float rest = source->clipLength() - source->time();
    if (timelapseBar)
        tweens()
            .localMoveX(*timelapseBar, 0, rest)
            .setEase(toy::Ease::Linear)
            .onComplete([self = toy::Ref<GameControllerMusic>(this)] {
                if (self) self->NextSong();
            });
    invoke("FadeAudio", rest - 0.5f);
}

// The bar stays where it is, which is what lets PlaySong resume from there. cancelInvoke drops a
// waiting PlaySong as well as FadeAudio.
void GameControllerMusic::StopSong() {
    if (shakeAlbum) shakeAlbum->Stop();
    cancelInvoke();
    isPlaying = false;
    showPlayButton();
    if (timelapseBar) tweens().kill(*timelapseBar);
    if (music()) {
        // Within the first half second the fade-in still runs and would write the volume against
        // the fade-out.
        killVolumeTween();
        musicManager->Stop(0.5f);
    }
}

// Leaves isPlaying and the bar's tween alone: the bar runs on through the last half second and
// then calls NextSong.
void GameControllerMusic::FadeAudio() {
    if (music()) musicManager->Stop(0.5f);
}

// Wraps past the last album to 0, so a single album starts over; PrevSong wraps the other way.
void GameControllerMusic::NextSong() {
    if (songCount() == 0) return;
    changeSong(songId + 1 >= songCount() ? 0 : songId + 1);
}

void GameControllerMusic::PrevSong() {
    if (songCount() == 0) return;
    changeSong(songId - 1 < 0 ? songCount() - 1 : songId - 1);
}

void GameControllerMusic::RandomSong() {
    if (songCount() == 0) return;
    int next = songId;
    // With a single album there is nothing else to pick.
    while (songCount() > 1 && next == songId) next = world().random().range(0, songCount());
    changeSong(next);
}

// Because the waiting calls are cancelled first, several quick presses end in one PlaySong, for
// the last song chosen.
void GameControllerMusic::changeSong(int newSongId) {
    cancelInvoke();
    if (shakeAlbum) shakeAlbum->Stop();
    endFades();
    toy::AudioSource* source = music();
    if (source && source->volume() > 0) musicManager->Stop(0.5f);
    if (timelapseBar) {
        // The tween goes before the rewind, or it would carry the bar on and call NextSong at its
        // end.
        tweens().kill(*timelapseBar);
        timelapseBar->setLocalPosition({originPosBar, 0});
    }
    // PlaySong would take its stop branch if this were still true when the delayed call arrives.
    isPlaying = false;
    songId = newSongId;
    world().prefs().setInt(SONG_KEY, songId);
    showSong();
    if (source && source->clip()) source->setTime(0);
    // The delay matches the fade-out's length, and PlaySong ends any fade that is not quite over.
    invoke("PlaySong", 0.5f);
}

// Expects isPlaying to be false already, as Timelapse ensures by calling StopSong when the touch
// begins; otherwise the delayed PlaySong would stop the song.
void GameControllerMusic::SetSongPosition() {
    cancelInvoke();
    endFades();
    if (toy::AudioSource* source = music()) {
        if (source->clip()) source->setTime(barSongTime(*source));
        source->setVolume(0);
    }
    invoke("PlaySong", 0.5f);
}

void GameControllerMusic::SpawnParticle(int index) {
    if (!pooling || !posGenEmojis) {
        toy::log::warning("GameControllerMusic: no emoji pool or spawn point; instrument ", index,
                          " sends nothing");
        return;
    }
    playInstrument(index);
    toy::Random& random = world().random();
    toy::TweenManager& tw = tweens();
    toy::Transform& spawn = posGenEmojis->transform();
    const std::string tag = std::to_string(index);
    const int count = random.range(5, 11);
    for (int i = 0; i < count; ++i) {
        toy::SceneObject* emoji = pooling->GetObjPool(tag);
        // A pool that yields nothing makes the burst smaller and does not end it.
        if (!emoji) continue;
        SpawnEmojiAlt* motion = emoji->getComponent<SpawnEmojiAlt>();
        // A pooled emoji can carry state from its last use, so limit, scale, place and motion are
        // set anew before it is activated.
        if (motion) motion->limitY = 0;
        const float endScale = 2 * random.range(0.6f, 0.8f);
        toy::Transform& t = emoji->transform();
        t.setLocalScale(toy::Vec3(0));
        tw.sequence().append(tw.scale(spawn, 2, 0.1f)).append(tw.scale(spawn, 0, 0.1f)).setTarget(spawn);
        // Pops slightly past its size and settles: a draw of 0.7 gives an endScale of 1.4, so it
        // grows to 1.5 and returns to 1.4, each in 0.25 s.
        tw.sequence()
            .append(tw.scale(t, endScale + 0.1f, 0.25f))
            .append(tw.scale(t, endScale, 0.25f))
            .setTarget(t);
        const toy::Vec3 from = spawn.position();
        const float x = random.range(from.x - 1.5f, from.x + 1.5f);
        const float y = random.range(from.y, from.y + 0.3f);
        t.setPosition({x, y, 0});
        if (motion) motion->move = true;
        emoji->setActive(true);
        const float volume = random.range(0.25f, 0.75f);
        if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get())
            sounds->PlayClip("plop", volume, 1);
    }
}

void GameControllerMusic::playInstrument(int index) {
    const std::string tag = InstrumentTuning::sound(instrumentSounds, index);
    Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get();
    // An index outside instrumentSounds gives an empty tag, so beyond this line it also fits
    // instrumentTaps once that is resized.
    if (tag.empty() || !sounds) return;
    if (instrumentTaps.size() < instrumentSounds.size()) instrumentTaps.resize(instrumentSounds.size());
    // A song without an entry in songKeys counts as being in C.
    const int key = songId >= 0 && songId < int(songKeys.size()) ? songKeys[size_t(songId)] : 0;
    // Each instrument counts its own taps, and a song change does not reset them: the tune goes on
    // in the new key.
    const float pitch = InstrumentTuning::pitch(index != 0, key, instrumentTaps[size_t(index)]++);
    sounds->PlayClip(tag, 0.8f, pitch);
}

// A song without a name still gets its cover, but the label keeps its previous text.
void GameControllerMusic::showSong() {
    if (songId < 0 || songId >= songCount()) return;
    if (spriteRendererAlbum) spriteRendererAlbum->setSprite(spritesAlbums[size_t(songId)]);
    if (!textSongName || songId >= int(songsNames.size())) return;
    // A label with a MultilanguageText takes the song's name as a text key, so the name is
    // shown, and follows, in the child's language.
    const std::string& name = songsNames[size_t(songId)];
    if (auto* localized = textSongName->getComponent<Model::MultilanguageText>())
        localized->showKey(name);
    else
        textSongName->setText(name);
}

void GameControllerMusic::showPlayButton() {
    const size_t picture = isPlaying ? 0 : 1;
    if (spriteRendererPlay && picture < spritesPlay.size())
        spriteRendererPlay->setSprite(spritesPlay[picture]);
}

toy::AudioSource* GameControllerMusic::music() const {
    return musicManager ? musicManager->sound.get() : nullptr;
}

// A fade-out cut here never reaches its closing stop, so the source plays on at the volume it had.
void GameControllerMusic::endFades() {
    if (!musicManager) return;
    musicManager->stopAllRoutines();
    killVolumeTween();
}

void GameControllerMusic::killVolumeTween() {
    if (toy::AudioSource* source = music()) tweens().kill(*source);
}

// With a start at x -6, a bar at -1.5 and a 120 s clip, ahead is 0.25 and the result is 90 s. A
// start at x 0 leaves no way to divide by and gives 0.
float GameControllerMusic::barSongTime(const toy::AudioSource& source) const {
    const float way = std::abs(originPosBar.x);
    if (!timelapseBar || way == 0) return 0;
    const toy::Vec3 bar = timelapseBar->localPosition();
    // At or past the end of the way the song is over: the distance alone would read a
    // bar beyond the end as one short of it.
    if (bar.x * originPosBar.x <= 0) return 0;
    const float ahead = glm::distance(toy::Vec2(bar.x, bar.y), toy::Vec2(0, originPosBar.y)) / way;
    const float length = source.clipLength();
    const float position = length * (1 - ahead);
    // A bar dragged back beyond its start makes ahead greater than 1 and the position negative,
    // which also reads as 0.
    return position >= 0 && position < length ? position : 0;
}

// Only logs. It reads musicManager, originPosBar and shakeAlbum, so it has to run after onCreate
// has set them.
void GameControllerMusic::warnAboutMissingContent() {
    if (!musicManager || !music())
        toy::log::warning(
            "GameControllerMusic: no MusicManager with an audio source in the run; the songs are silent");
    if (!timelapseBar) toy::log::warning("GameControllerMusic: no timelapseBar; the timeline stays still");
    if (timelapseBar && originPosBar.x == 0)
        toy::log::warning(
            "GameControllerMusic: the timelapseBar starts at local x 0, so it has no way to go");
    if (songCount() == 0) toy::log::warning("GameControllerMusic: no spritesAlbums, so no songs to choose");
    if (int(songsNames.size()) != songCount())
        toy::log::warning("GameControllerMusic: ", songsNames.size(), " songsNames for ", songCount(),
                          " albums");
    if (spritesPlay.size() < 2)
        toy::log::warning("GameControllerMusic: spritesPlay needs a playing and a stopped picture");
    if (!shakeAlbum) toy::log::warning("GameControllerMusic: the album cover has no ShakeInstrument");
}

toy::TweenManager& GameControllerMusic::tweens() { return world().system<toy::TweenManager>(); }
