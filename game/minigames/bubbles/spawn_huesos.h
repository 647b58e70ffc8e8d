// SpawnHuesos: keeps one ball ready for the ice-bubble throw. From its first frame on,
// whenever it holds no ball it makes a copy of `prefabHueso[0]` 3 units below itself,
// as its child, and gives it `boneThrow` (the throw sound) as its throw callback. A ball
// leaves the spawner for "Basura" when it is spent, so the next one comes at once.
#pragma once

#include <memory>
#include <vector>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class LanzarHueso;

class SpawnHuesos : public toy::Behaviour {
    TOY_TYPE(SpawnHuesos)

public:
    static constexpr float SPAWN_BELOW = 3;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;

    void SpawnHueso();
    void boneThrow();
    void playSound(std::shared_ptr<toy::AudioClip> audioClip);
    void destroyHueso();

    std::vector<toy::Ref<toy::SceneObject>> prefabHueso;
    std::shared_ptr<toy::AudioClip> audioClipThrow;
    toy::Ref<toy::SceneObject> actualHueso;
    toy::Ref<toy::SceneObject> spawnHuesos;
    toy::Ref<LanzarHueso> lanzarHueso;
    toy::Ref<toy::AudioSource> audioSource;
    std::vector<toy::Ref<toy::SceneObject>> huesos;
    toy::Ref<toy::SceneObject> hueso;
    bool canSpawn = false;

private:
    // A waiting or flying ball; the star trails it also parents do not count.
    bool holdsBall() const;
};
