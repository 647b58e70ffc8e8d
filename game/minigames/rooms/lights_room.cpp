/*
 * Switches a room's lights from one flag, `on`, which sets the targets of the lever, light and
 * overlay tweens. canTurnLights locks the lever until the overlay's fade ends. Exit calls
 * SetOriginCamerPos and Init GetOriginCamerPos, so the camera position held on leaving is the one
 * used on return.
 */
#include "minigames/rooms/lights_room.h"

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void LightsRoom::describe(toy::Describe& d) {
    Room::describe(d);
    d.field("spritesLights", spritesLights)
        .field("blackFade", blackFade)
        .field("lightsLever", lightsLever)
        .field("leverUpPos", leverUpPos)
        .field("leverDownPos", leverDownPos)
        .method("TurnLights", &LightsRoom::TurnLights);
}

void LightsRoom::onStart() {
    SpawnFirstPrincess();
    on = true;
    canTurnLights = true;
    if (!blackFade || !lightsLever || !leverUpPos || !leverDownPos)
        toy::log::warning(typeName(), " on '", object().path(),
                          "': blackFade, lightsLever, leverUpPos and leverDownPos are needed for the lights");
}

void LightsRoom::Init() {
    object().setActive(true);
    showUi(true);
    GetOriginCamerPos();
}

void LightsRoom::Exit() {
    showUi(false);
    SetOriginCamerPos();
    object().setActive(false);
}

void LightsRoom::TurnLights() {
    if (!canTurnLights) return;
    canTurnLights = false;
    RoomTools::PlayClip("switch");
    // Flipped before the targets are chosen: a tap with the lights on makes it false, so the lever
    // goes to leverDownPos at 50 degrees, the lights to alpha 0 and the overlay to 0.5.
    on = !on;
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    const toy::Ref<toy::Transform>& leverTo = on ? leverUpPos : leverDownPos;
    if (lightsLever && leverTo) {
        tweens.moveY(*lightsLever, leverTo->position().y, LEVER_SECONDS);
        tweens.rotate(*lightsLever, {on ? 0 : LEVER_DOWN_ANGLE, 0, 0}, LEVER_SECONDS);
    }
    for (const toy::Ref<toy::SpriteRenderer>& light : spritesLights)
        if (light) RoomTools::FadeAlpha(*light, on ? 1 : 0, LIGHTS_SECONDS);
    // With no overlay there is no fade to release the lock, so it is released here.
    if (!blackFade) {
        canTurnLights = true;
        return;
    }
    toy::Ref<LightsRoom> self = this;
    // This fade lasts as long as the lights' and outlasts the lever's 0.5 s, so its end can stand
    // for the whole switch.
    RoomTools::FadeAlpha(*blackFade, on ? 0 : DARK_ALPHA, LIGHTS_SECONDS).onComplete([self] {
        if (self) self->canTurnLights = true;
    });
}

TOY_REGISTER(LightsRoom);
