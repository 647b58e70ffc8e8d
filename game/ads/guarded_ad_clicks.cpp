/*
 * Holds back the click-through of a tapped ad until the gate is passed. The guard it installs
 * parks the link's action in a slot shared by the gate's two callbacks: completing runs it,
 * closing empties it. One instance guards at a time, recorded in the static guard.
 */
#include "ads/guarded_ad_clicks.h"

#include <memory>
#include <utility>

#include "toy/core/log.h"
#include "toy/platform/ad_service.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(GuardedAdClicks);

void GuardedAdClicks::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("gate", gate);
}

void GuardedAdClicks::onEnable() {
    if (guard.get() && guard.get() != this) return;  // the run's ads manager guards already
    if (!gate) {
        toy::log::warning("GuardedAdClicks on '", name(), "': no gate; taps on ads open nothing");
        return;
    }
    guard = this;
    // The ad service keeps the lambda, so it holds a Ref it can test rather than a bare this.
    const toy::Ref<GuardedAdClicks> self(this);
    world().system<toy::AdService>().setClickGuard(
        [self](const toy::AdCreative&, toy::AdService::ClickThrough proceed) {
            if (!self || !self->gate) return;
            Model::ParentalControl& gate = *self->gate;
            if (gate.isOpen()) return;  // a second tap while the question is asked
            // Once: a later opening of the gate must not replay an old tap.
            auto pending = std::make_shared<toy::AdService::ClickThrough>(std::move(proceed));
            gate.addCompleteCallback([pending] {
                if (toy::AdService::ClickThrough open = std::exchange(*pending, {})) open();
            });
            gate.addCloseCallback([pending] { *pending = {}; });
            gate.openUnlockPanel();
        });
}

void GuardedAdClicks::onDisable() {
    // An instance that never became the guard must not take away another's.
    if (guard.get() != this) return;
    guard = nullptr;
    if (auto* ads = world().findSystem<toy::AdService>()) ads->setClickGuard({});
}
