/*
 * Turns effect tags into sound. The calls that take a tag look it up through find(), which builds
 * the index on first use, so a caller need not wait for onStart(). PlayClip() then passes the time
 * limit in mayPlay() and plays a one-shot, while the fades drive the volume of the entry's own
 * source with tweens. The background calls skip the table and tween backgroundSound directly.
 */
#include "audio/audio_manager.h"

#include "audio/effects_switch.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(Helpers::AudioManager);

namespace Helpers {

toy::TweenManager& AudioManager::tweens() { return world().system<toy::TweenManager>(); }

// The source is also the tween's target, which is what lets kill(source) end a running fade before
// another one starts.
toy::TweenHandle AudioManager::tweenVolume(toy::AudioSource& source, float vol, float time) {
    return tweens().to<float>(
        source, [&source] { return source.volume(); }, [&source](const float& v) { source.setVolume(v); },
        vol, time);
}

void AudioManager::Audio::describe(toy::Describe& d) {
    d.field("tag", tag)
        .field("clip", clip)
        .field("audioSource", audioSource)
        .field("minTime", minTime)
        .field("useCustomTime", useCustomTime)
        .field("customTagTime", customTagTime)
        .field("timeElpse", timeElpse);
}

void AudioManager::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("backgroundSound", backgroundSound).field("audios", audios);
}

void AudioManager::onCreate() {
    // Every scene brings a manager: the grown-ups' choice holds from the scene's first sound.
    EffectsSwitch::apply(world());
    if (instance.get() && instance.get() != this) {
        object().setActive(false);
        world().destroy(&object());
        return;
    }
    instance = this;
}

void AudioManager::onStart() { buildTable(); }

void AudioManager::buildTable() {
    if (tableBuilt_) return;
    tableBuilt_ = true;
    mainAudio = getComponent<toy::AudioSource>();
    for (size_t i = 0; i < audios.size(); ++i) {
        const std::string& tag = audios[i].tag;
        // emplace keeps the entry already there, so a repeated tag still plays its first entry,
        // though clipsTags lists it twice.
        if (!clipsDictionary.emplace(tag, i).second)
            toy::log::warning("AudioManager on '", name(), "': the tag '", tag,
                              "' is in the table twice; the first entry plays");
        clipsTags.push_back(tag);
    }
}

AudioManager::Audio* AudioManager::find(const std::string& tag) {
    buildTable();
    auto it = clipsDictionary.find(tag);
    // The index was taken when the table was built; audios is public and may have shrunk since.
    if (it == clipsDictionary.end() || it->second >= audios.size()) return nullptr;
    return &audios[it->second];
}

AudioManager::Audio* AudioManager::findOrWarn(const std::string& tag) {
    Audio* entry = find(tag);
    if (!entry) toy::log::warning("Error clip no encontrado", tag);
    return entry;
}

// There is no fallback to mainAudio here: fading it would change the volume of every effect that
// shares it.
AudioManager::Audio* AudioManager::findWithSource(const std::string& tag) {
    Audio* entry = findOrWarn(tag);
    if (!entry) return nullptr;
    if (!entry->audioSource) {
        toy::log::warning("Error se necesita un AudioSource");
        return nullptr;
    }
    return entry;
}

// Checks the limit and, when the play is allowed, stamps the timer. With minTime 0.5 and a last
// play at 10.0, a call at 10.4 is refused and leaves the stamp alone, while one at 10.6 plays and
// moves it to 10.6. With useCustomTime the entry keeps its own minTime but reads and stamps the
// other entry's timeElpse, so tags naming the same timer hold each other back.
bool AudioManager::mayPlay(Audio& entry) {
    if (entry.minTime <= 0) return true;
    Audio* timer = &entry;
    if (entry.useCustomTime) {
        timer = find(entry.customTagTime);
        if (!timer) {
            toy::log::warning("AudioManager on '", name(), "': the timer tag '", entry.customTagTime,
                              "' of '", entry.tag, "' is not in the table");
            return false;
        }
    }
    const float now = world().time();
    if (!(entry.minTime < now - timer->timeElpse)) return false;
    timer->timeElpse = now;
    return true;
}

void AudioManager::PlayClip(const std::string& tag, float vol, float pitch) {
    Audio* entry = findOrWarn(tag);
    if (!entry) return;
    toy::AudioSource* source = entry->audioSource ? entry->audioSource.get() : mainAudio.get();
    if (!source) {
        toy::log::warning("AudioManager on '", name(), "': no audio source to play '", tag, "'");
        return;
    }
    // Asked only once a source is known, because a yes stamps the timer and a play that cannot
    // sound must not use up the interval.
    if (!mayPlay(*entry)) return;
    // The pitch stays on the source for the sounds after this one.
    source->setPitch(pitch);
    source->playOneShot(entry->clip, vol);
}

void AudioManager::PlayFadeAudio(const std::string& tag, float vol, float time, bool loop) {
    Audio* entry = findWithSource(tag);
    if (!entry) return;
    toy::AudioSource& source = *entry->audioSource;
    source.setClip(entry->clip);
    source.setVolume(0);
    source.setLoop(loop);
    // Ends a fade still running, such as one from StopAudioFade(), which would otherwise pull
    // against the new one.
    tweens().kill(source);
    tweenVolume(source, vol, time);
    source.play();
}

void AudioManager::StopAudioFade(const std::string& tag, float time) {
    Audio* entry = findWithSource(tag);
    if (!entry) return;
    toy::AudioSource& source = *entry->audioSource;
    source.setClip(entry->clip);
    tweens().kill(source);
    // A tween whose target is gone never completes, so the capture cannot dangle.
    tweenVolume(source, 0, time).onComplete([&source] { source.stop(); });
}

void AudioManager::StopAudios(toy::AudioSource* stopAudio) {
    if (!stopAudio) stopAudio = mainAudio.get();
    if (stopAudio) stopAudio->stop();
}

// Moves the volume only: a fade to 0 does not stop the source.
void AudioManager::FadeBackground(float vol, float time) {
    if (!backgroundSound) {
        toy::log::warning("AudioManager on '", name(), "': no backgroundSound to fade");
        return;
    }
    tweenVolume(*backgroundSound, vol, time);
}

void AudioManager::ChangePitchBG(float pitch, float time) {
    if (!backgroundSound) {
        toy::log::warning("AudioManager on '", name(), "': no backgroundSound to change the pitch of");
        return;
    }
    toy::AudioSource& source = *backgroundSound;
    tweens().to<float>(
        source, [&source] { return source.pitch(); }, [&source](const float& p) { source.setPitch(p); },
        pitch, time);
}

// Holds until the next PlayClip() of the tag, which sets its own pitch; PlayFadeAudio() leaves the
// pitch as it is.
void AudioManager::ChangePitchSound(const std::string& tag, float pitch) {
    Audio* entry = findOrWarn(tag);
    if (!entry) return;
    if (!entry->audioSource) {
        toy::log::warning("Se debe setear un audiosource para usar esta opcion", tag);
        return;
    }
    entry->audioSource->setPitch(pitch);
}

}  // namespace Helpers
