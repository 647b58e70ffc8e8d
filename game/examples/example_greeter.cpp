/*
 * Start schedules the delayed greeting, launches the endless spin routine and then, if a prefab is
 * set, places a row of copies. The greeting and the spin run on independently of each other
 * afterwards.
 */
#include "examples/example_greeter.h"

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ExampleGreeter);

void ExampleGreeter::describe(toy::Describe& d) {
    d.field("greeting", greeting).field("greetDelay", greetDelay).field("spinSpeed", spinSpeed);
    d.field("prefab", prefab).field("spawnParent", spawnParent).field("spawnCount", spawnCount);
    d.method("Greet", &ExampleGreeter::Greet);
}

void ExampleGreeter::onCreate() { toy::log::info("example: '", name(), "' created"); }

void ExampleGreeter::onStart() {
    toy::log::info("example: '", name(), "' starts");
    invoke("Greet", greetDelay);
    startRoutine("Spin", Spin());
    if (!prefab) return;
    for (int i = 0; i < spawnCount; ++i) {
        toy::SceneObject* copy = world().instantiate(*prefab, spawnParent.get());
        // Three copies land at x -1.5, 0 and 1.5, centred on the parent; other counts extend or
        // shorten the row on the right.
        copy->transform().setLocalPosition({float(i) * 1.5f - 1.5f, -2.0f, 0});
    }
}

void ExampleGreeter::onDestroy() { toy::log::info("example: '", name(), "' destroyed"); }

void ExampleGreeter::Greet() { toy::log::info("example: ", greeting, " from '", name(), "'"); }

toy::Routine ExampleGreeter::Spin() {
    while (true) {
        // Scaling by the frame time makes the speed per second: 90 at 1/60 s adds 1.5. The await
        // below hands control back, without which this loop would never let the frame end.
        transform().rotate({0, 0, spinSpeed * world().deltaTime()});
        co_await toy::nextFrame();
    }
}
