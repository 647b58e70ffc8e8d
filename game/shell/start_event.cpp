/*
 * Hands the delay to invoke() under the name "Fire", so describe() must register that method under
 * the same text.
 */
#include "shell/start_event.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(StartEvent);

void StartEvent::describe(toy::Describe& d) {
    d.field("delay", delay).field("onStarted", onStarted);
    d.method("Fire", &StartEvent::Fire);
}

void StartEvent::onStart() { invoke("Fire", delay); }

void StartEvent::Fire() { onStarted.invoke(); }
