/*
 * Tops the field up to MIN_FILAS rows by repeating SpawnFila until the child count is reached.
 * SpawnFila checks no count itself, so a direct call adds a row beyond that minimum. One listener
 * can be told of new rows.
 */
#include "minigames/bubbles/spawn_filas.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void SpawnFilas::describe(toy::Describe& d) {
    d.field("Fila", Fila)
        .field("PosicionSpawn", PosicionSpawn)
        .field("suma", suma)
        .method("SpawnFila", &SpawnFilas::SpawnFila)
        .method("destroyFilas", &SpawnFilas::destroyFilas);
}

void SpawnFilas::onUpdate() {
    while (transform().childCount() < MIN_FILAS) {
        const int before = transform().childCount();
        SpawnFila();
        if (transform().childCount() == before) return;  // nothing to spawn from: warned once
    }
}

void SpawnFilas::SpawnFila() {
    if (!Fila || !PosicionSpawn) {
        if (!warned_)
            toy::log::warning("SpawnFilas on '", name(), "': no ", Fila ? "PosicionSpawn" : "Fila template",
                              " set, no rows are made");
        warned_ = true;
        return;
    }
    // The rows already held shift along with the container; the new one is attached only
    // afterwards.
    transform().setPosition(transform().position() + suma);
    toy::SceneObject* row =
        world().instantiate(*Fila, PosicionSpawn->transform().position(), transform().rotation());
    row->transform().setParent(&transform(), true);
    // Called once the row is a child, so a listener that walks the children finds it.
    if (onSpawn) onSpawn();
}

void SpawnFilas::setOnSpawn(onSpawnCallback callback) { onSpawn = std::move(callback); }

void SpawnFilas::destroyFilas() {
    filas.clear();
    // The rows are copied out first, so destroying them cannot disturb the child list being
    // walked.
    for (toy::Transform* row : transform().children()) filas.push_back(&row->object());
    for (const auto& row : filas)
        if (row) world().destroy(row.get());
}

TOY_REGISTER(SpawnFilas);
