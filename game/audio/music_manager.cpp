/*
 * Plays the run's music through one source that outlives scene changes. onCreate() settles which
 * manager stays, then sets up the source and applies the stored on/off choice. The track calls
 * swap the source's clip and hand over to Play(), which starts at once or through the fadePlay()
 * routine; Stop() mirrors it with fadeStop(). Fades move only the source's volume, and the field
 * volume keeps the level to return to.
 */
#include "audio/music_manager.h"

#include <algorithm>

#include "audio/effects_switch.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(Model::MusicManager);

namespace Model {

void MusicManager::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("tracks", tracks)
        .method("Play", &MusicManager::Play)
        .method("Stop", &MusicManager::Stop)
        .method("playDefaultTrack", &MusicManager::playDefaultTrack)
        .method("setVolume", &MusicManager::setVolume)
        .method("mute", &MusicManager::mute)
        .method("enabled", static_cast<void (MusicManager::*)(bool)>(&MusicManager::enabled));
}

void MusicManager::onCreate() {
    if (instance.get() && instance.get() != this) {
        // Off before it goes, so a source that plays at creation never sounds.
        object().setActive(false);
        world().destroy(&object());
        return;
    }
    instance = this;
    world().makePersistent(&object());
    // The run's music manager comes first in the intro and the menu, which have no
    // effects manager: the effects switch holds from their first sound too.
    Helpers::EffectsSwitch::apply(world());
    sound = getComponent<toy::AudioSource>();
    if (!sound) {
        toy::log::warning("Require a AudioSource component");
        return;
    }
    // Taken before a track call can replace the source's clip, so the scene's own music stays
    // reachable.
    if (sound->clip()) defaultTrack = sound->clip();
    // The effects switch leaves the music alone; the music has a switch of its own.
    sound->setChannel(toy::AudioChannel::Music);
    sound->setLoop(true);
    if (sound->playOnAwake() && !sound->isPlaying()) sound->play();
    volume = sound->volume();
    // With music switched off the source stays disabled, and Play() does nothing until
    // enabled(true).
    sound->setEnabled(isEnabled());
}

void MusicManager::Play(float fadeDuration) {
    // A disabled source is music switched off: silence, not a content error.
    if (!sound || !sound->enabled() || sound->isPlaying()) return;
    if (fadeDuration != 0)
        startRoutine("fadePlay", fadePlay(fadeDuration));
    else
        sound->play();
}

void MusicManager::Stop(float fadeDuration) {
    if (!sound || !sound->isPlaying()) return;
    if (fadeDuration != 0)
        startRoutine("fadeStop", fadeStop(fadeDuration));
    else
        sound->stop();
}

void MusicManager::playTrack(int index, float fadeDuration) {
    if (!sound) return;
    if (index < 0) {
        toy::log::warning("MusicManager: there is no track ", index);
        return;
    }
    // With three tracks, 0 to 2 pick a track and 3 or more the default, so the last index of
    // totalTracks() is the default track.
    sound->setClip(size_t(index) < tracks.size() ? tracks[size_t(index)] : defaultTrack);
    Play(fadeDuration);
}

void MusicManager::playDefaultTrack(float fadeDuration) {
    if (!sound) return;
    sound->setClip(defaultTrack);
    Play(fadeDuration);
}

void MusicManager::setVolume(float newVolume) {
    if (!sound) return;
    sound->setVolume(newVolume);
    // Read back from the source, so the level restored after a fade is the one the source really
    // took.
    volume = sound->volume();
}

void MusicManager::mute(bool active) {
    if (sound) sound->setMute(active);
}

// The choice is stored even without a source. Switching on starts the current clip at once, with
// no fade.
void MusicManager::enabled(bool isEnabled) {
    world().prefs().setInt(MUSIC_CONFIG_KEY, isEnabled ? 1 : 0);
    if (!sound) return;
    sound->setEnabled(isEnabled);
    if (isEnabled && !sound->isPlaying()) sound->play();
}

bool MusicManager::isEnabled() const { return world().prefs().getInt(MUSIC_CONFIG_KEY, 1) == 1; }

// Raises the volume in step with elapsed time: towards 0.8 over 2 s, it stands at 0.2 after 0.5 s.
// The cap at 1 keeps a long last frame from overshooting.
toy::Routine MusicManager::fadePlay(float fadeDuration) {
    const float target = sound->volume();
    sound->play();
    for (float t = 0; t < fadeDuration;) {
        t += world().deltaTime();
        // The source can go away while the routine waits for a frame, so it is checked again
        // before each use.
        if (!sound) co_return;
        sound->setVolume(target * std::min(t / fadeDuration, 1.0f));
        co_await toy::nextFrame();
    }
    if (sound) sound->setVolume(volume);
}

toy::Routine MusicManager::fadeStop(float fadeDuration) {
    const float start = sound->volume();
    for (float t = 0; t < fadeDuration;) {
        t += world().deltaTime();
        if (!sound) co_return;
        sound->setVolume(start * std::max(0.0f, 1 - t / fadeDuration));
        co_await toy::nextFrame();
    }
    if (!sound) co_return;
    // Stopped before the volume is restored; the other way round the music would jump back to full
    // level for a moment.
    sound->stop();
    sound->setVolume(volume);
}

}  // namespace Model
