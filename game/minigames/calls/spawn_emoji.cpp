/*
 * Moves a sent object upward with a sideways drift and a swing until it passes limitY, then
 * shrinks it away and deactivates it for reuse. The sender sets limitY and move before activating
 * it; burst ends it at once instead.
 */
#include "minigames/calls/spawn_emoji.h"

#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(SpawnEmoji);

void SpawnEmoji::describe(toy::Describe& d) {
    d.field("limitY", limitY)
        .field("rotateAmount", rotateAmount)
        .field("move", move)
        .method("destroy", &SpawnEmoji::destroy)
        .method("burst", &SpawnEmoji::burst)
        .method("setLimitY", &SpawnEmoji::setLimitY);
}

// Reactivation rearms destroy for a reused object.
void SpawnEmoji::onEnable() { canDestroy = true; }

void SpawnEmoji::onStart() {
    toy::Random& random = world().random();
    wind = {random.range(-0.75f, 0.75f), 0, 0};
    vMove = {wind.x, riseSpeed, 0};
    rotateAmount = random.range(10.1f, 20.1f);
}

void SpawnEmoji::onUpdate() {
    toy::Transform& t = transform();
    if (move) {
        // Computed from world time rather than added up, so the swing stays within rotateAmount
        // either way.
        angle = rotateAmount * std::sin(rotateSpeed * world().time());
        t.setEulerAngles({0, 0, angle});
        t.setPosition(t.position() + vMove * world().deltaTime());
    }
    if (t.position().y > limitY) destroy();
}

void SpawnEmoji::destroy() {
    // onUpdate calls this on every frame above the limit; the flag lets only the first call start
    // the shrinking.
    if (!canDestroy) return;
    canDestroy = false;
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& t = transform();
    tweens.sequence()
        .append(tweens.scale(t, t.localScale().x + 0.1f, 0.25f))
        .append(tweens.scale(t, 0, 0.25f))
        .appendCallback([self = toy::Ref<SpawnEmoji>(this)] {
            // The object may be gone before the tween ends.
            if (!self) return;
            self->object().setActive(false);
            self->move = false;
        })
        .setTarget(t);
}

void SpawnEmoji::burst() {
    if (onBurst) {
        // The position is reported before deactivation.
        const toy::Vec3 p = transform().position();
        onBurst({p.x, p.y});
    }
    move = false;
    object().setActive(false);
}
