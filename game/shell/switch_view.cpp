/*
 * Switches one look on and the other off; the state is kept even when a look is unset.
 */
#include "shell/switch_view.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(SwitchView);

void SwitchView::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("onLook", onLook).field("offLook", offLook);
}

void SwitchView::show(bool on) {
    shownOn_ = on;
    if (onLook) onLook->setActive(on);
    if (offLook) offLook->setActive(!on);
}
