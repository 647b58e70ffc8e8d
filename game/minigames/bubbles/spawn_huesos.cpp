/*
 * Supplies the throw with balls copied from the first template. onUpdate makes one whenever no
 * child carries a LanzarHueso, and a ball that times out calls SpawnHueso directly. Each ball gets
 * a callback that brings its throw back here to play the sound.
 */
#include "minigames/bubbles/spawn_huesos.h"

#include "minigames/bubbles/lanzar_hueso.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void SpawnHuesos::describe(toy::Describe& d) {
    d.field("prefabHueso", prefabHueso)
        .field("audioClipThrow", audioClipThrow)
        .field("canSpawn", canSpawn)
        .method("SpawnHueso", &SpawnHuesos::SpawnHueso)
        .method("boneThrow", &SpawnHuesos::boneThrow)
        .method("destroyHueso", &SpawnHuesos::destroyHueso);
}

void SpawnHuesos::onStart() {
    spawnHuesos = &object();
    audioSource = getComponent<toy::AudioSource>();
    if (prefabHueso.empty() || !prefabHueso[0])
        toy::log::warning("SpawnHuesos on '", name(),
                          "': no ball template in prefabHueso, no balls are made");
    else
        actualHueso = prefabHueso[0];
    canSpawn = true;
}

void SpawnHuesos::onUpdate() {
    if (canSpawn && actualHueso && !holdsBall()) SpawnHueso();
}

void SpawnHuesos::SpawnHueso() {
    if (!actualHueso) return;
    const toy::Vec3 p = transform().position();
    // With the spawner at y = -1 the ball appears at y = -4, on z = 0 whatever the spawner's
    // depth.
    toy::SceneObject* ball =
        world().instantiate(*actualHueso, {p.x, p.y - SPAWN_BELOW, 0}, transform().rotation());
    ball->transform().setParent(&transform(), true);
    hueso = ball;
    lanzarHueso = ball->getComponent<LanzarHueso>();
    if (!lanzarHueso) {
        toy::log::warning("SpawnHuesos on '", name(),
                          "': the ball template has no LanzarHueso; no more balls");
        // holdsBall would never recognise such a copy, so without this stop onUpdate would create
        // another one every frame.
        canSpawn = false;
        return;
    }
    toy::Ref<SpawnHuesos> self = this;
    // The ball leaves the spawner once spent and may outlive it, hence the checked reference.
    lanzarHueso->onBoneThrow = [self] {
        if (self) self->boneThrow();
    };
}

void SpawnHuesos::boneThrow() { playSound(audioClipThrow); }

void SpawnHuesos::playSound(std::shared_ptr<toy::AudioClip> audioClip) {
    if (!audioSource) {
        toy::log::warning("SpawnHuesos on '", name(), "': no audio source to play on");
        return;
    }
    audioSource->playOneShot(std::move(audioClip));
}

void SpawnHuesos::destroyHueso() {
    // Takes every child, star trails included, from a copied list. While canSpawn holds, onUpdate
    // makes a fresh ball once no ball is left among the children.
    huesos.clear();
    for (toy::Transform* child : transform().children()) huesos.push_back(&child->object());
    for (const auto& child : huesos)
        if (child) world().destroy(child.get());
}

bool SpawnHuesos::holdsBall() const {
    for (toy::Transform* child : transform().children())
        if (child->object().getComponent<LanzarHueso>()) return true;
    return false;
}

TOY_REGISTER(SpawnHuesos);
