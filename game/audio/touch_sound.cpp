/*
 * Ties a touch to a sound: at creation it hooks one callback to the touch component beside it, and
 * each touch then goes through Play() to the scene's AudioManager.
 */
#include "audio/touch_sound.h"

#include "audio/audio_manager.h"
#include "input/button_world.h"
#include "input/touch_event.h"
#include "input/touch_game_object.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/ui/button.h"

TOY_REGISTER(TouchSound);

void TouchSound::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("tag", tag).field("volume", volume).method("Play", &TouchSound::Play);
}

void TouchSound::onCreate() {
    // The hook stays in place while this behaviour is disabled, so the check silences touches; a
    // direct Play() still sounds.
    const auto play = [this] {
        if (enabled()) Play();
    };
    // The first match wins, so an object with both a button and a touch event sounds once per
    // click.
    if (auto* button = getComponent<toy::Button>())
        button->onClick.add(play, this);
    else if (auto* worldButton = getComponent<ButtonWorld>())
        worldButton->onTouched.add(play, this);
    else if (auto* touchable = getComponent<TouchGameObject>())
        touchable->onTouched.add(play, this);
    else if (auto* touch = getComponent<TouchEvent>())
        touch->onTouchClick.add(play, this);
    else
        toy::log::warning("TouchSound on '", object().path(),
                          "': no button, world button, touchable object or touch event to sound for");
}

void TouchSound::Play() {
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get())
        sounds->PlayClip(tag, volume, 1);
}
