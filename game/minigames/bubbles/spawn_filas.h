// SpawnFilas: the container of the ice-bubble rows. Each frame it adds rows while it
// holds fewer than three: for each one it first moves itself by `suma`, then places a
// copy of the row template `Fila` at `PosicionSpawn` as its child, and calls onSpawn.
// So the field never runs out: emptied rows remove themselves and new ones push in.
#pragma once

#include <functional>
#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class SpawnFilas : public toy::Behaviour {
    TOY_TYPE(SpawnFilas)

public:
    using onSpawnCallback = std::function<void()>;

    static constexpr int MIN_FILAS = 3;

    void describe(toy::Describe& d) override;
    void onUpdate() override;

    void SpawnFila();
    void setOnSpawn(onSpawnCallback callback);
    void destroyFilas();

    onSpawnCallback onSpawn;
    toy::Ref<toy::SceneObject> Fila;
    toy::Ref<toy::SceneObject> PosicionSpawn;
    toy::Vec3 suma{0, 0, 0};
    std::vector<toy::Ref<toy::SceneObject>> filas;

private:
    bool warned_ = false;
};
