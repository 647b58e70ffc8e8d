/*
 * Gives the rooms shared helpers that look up the current AudioManager, tween manager or camera
 * when called and keep none of them. The one thing remembered between calls is `warnedNoAudio`.
 */
#include "minigames/rooms/room_tools.h"

#include "audio/audio_manager.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void RoomTools::PlayClip(const std::string& tag) {
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get()) {
        sounds->PlayClip(tag, 1, 1);
        return;
    }
    if (!*warnedNoAudio)
        toy::log::warning("rooms: no AudioManager in the scene; '", tag, "' and later sounds are silent");
    warnedNoAudio = true;
}

// The setter changes only the alpha of the colour the sprite has at that moment, so a tint set
// during the fade is kept. The fade starts from the present alpha.
toy::TweenHandle RoomTools::FadeAlpha(toy::SpriteRenderer& sprite, float alpha, float seconds) {
    return toy::world().system<toy::TweenManager>().to<float>(
        sprite, [&sprite] { return sprite.color().a; },
        [&sprite](const float& a) { sprite.setColor(sprite.color().withAlpha(a)); }, alpha, seconds);
}

toy::TweenHandle RoomTools::FadeVolume(toy::AudioSource& source, float volume, float seconds) {
    return toy::world().system<toy::TweenManager>().to<float>(
        source, [&source] { return source.volume(); }, [&source](const float& v) { source.setVolume(v); },
        volume, seconds);
}

toy::Camera* RoomTools::MainCamera(const toy::Component& who) {
    toy::Camera* camera = toy::Camera::main();
    if (!camera) toy::log::warning(who.typeName(), " on '", who.object().path(), "': no main camera");
    return camera;
}

// A null puppet or one without skeleton data gives 0 silently; only an unknown name is logged. A
// caller that waits for the result then goes on without a pause.
float RoomTools::AnimationDuration(toy::SkeletonAnimation* puppet, const std::string& name) {
    if (!puppet || !puppet->skeletonData()) return 0;
    if (auto animation = puppet->skeletonData()->findAnimation(name)) return animation->duration();
    toy::log::warning("'", puppet->object().path(), "' has no animation '", name, "'");
    return 0;
}

void RoomTools::SetAnimation(toy::SkeletonAnimation* puppet, const std::string& name, bool loop) {
    if (puppet) puppet->state().setAnimation(0, name, loop);
}
