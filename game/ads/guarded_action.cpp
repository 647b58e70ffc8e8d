/*
 * Connects an action to the parental gate: each Request registers both callbacks and then opens
 * the panel.
 */
#include "ads/guarded_action.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(GuardedAction);

void GuardedAction::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("gate", gate).field("onUnlocked", onUnlocked).field("onCancelled", onCancelled);
    d.method("Request", &GuardedAction::Request);
}

void GuardedAction::Request() {
    // A gate found here is kept for later requests; one that is already set is used as it is.
    if (!gate) gate = world().findFirst<Model::ParentalControl>(true);
    if (!gate) {
        toy::log::warning("GuardedAction on '", name(),
                          "': no ParentalControl in the scene; the action stays locked");
        return;
    }
    // The gate may outlive this action (a persistent panel): reach it through a handle.
    const toy::Ref<GuardedAction> self(this);
    gate->addCompleteCallback([self] {
        if (self) self->onUnlocked.invoke();
    });
    gate->addCloseCallback([self] {
        if (self) self->onCancelled.invoke();
    });
    // Opened last, so both callbacks are in place before the panel can answer.
    gate->openUnlockPanel();
}
