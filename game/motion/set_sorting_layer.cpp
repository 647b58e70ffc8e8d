/*
 * Applies a layer name and order to a drawable or, failing that, to a skeleton animation on the
 * same object. It runs once at start, and SetLayer can be called again after the fields change.
 */
#include "motion/set_sorting_layer.h"

#include "toy/anim/skeleton_animation.h"
#include "toy/core/log.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(SetSortingLayer);

void SetSortingLayer::describe(toy::Describe& d) {
    d.field("MyRenderer", MyRenderer)
        .field("MySortingLayer", MySortingLayer)
        .field("MySortingOrderInLayer", MySortingOrderInLayer);
    d.method("SetLayer", &SetSortingLayer::SetLayer);
}

void SetSortingLayer::onStart() { SetLayer(); }

void SetSortingLayer::SetLayer() {
    // An assigned renderer wins; a found one is stored, so later calls reuse it.
    if (!MyRenderer) MyRenderer = getComponent<toy::Drawable>();
    if (toy::Drawable* renderer = MyRenderer.get()) {
        renderer->setSortingLayerName(MySortingLayer);
        renderer->setSortingOrder(MySortingOrderInLayer);
        return;
    }
    if (auto* puppet = getComponent<toy::SkeletonAnimation>()) {
        puppet->setSortingLayerName(MySortingLayer);
        puppet->setSortingOrder(MySortingOrderInLayer);
        return;
    }
    toy::log::warning("SetSortingLayer on '", object().path(), "': no renderer to sort");
}
