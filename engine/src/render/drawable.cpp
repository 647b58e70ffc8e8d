/*
 * Keeps a drawable on the Renderer's list just while it is enabled, so a subclass that overrides
 * onEnable must still call this one.
 */
#include "toy/render/drawable.h"

#include "toy/render/renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

void Drawable::onEnable() { world().system<Renderer>().add(*this); }

void Drawable::onDisable() {
    if (auto* renderer = world().findSystem<Renderer>()) renderer->remove(*this);
}

void Drawable::describe(Describe& d) {
    d.field("sortingLayerName", sortingLayerName_).field("sortingOrder", sortingOrder_);
}

TOY_REGISTER_ABSTRACT(Drawable);

}  // namespace toy
