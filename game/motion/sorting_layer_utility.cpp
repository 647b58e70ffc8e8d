/*
 * Registers SortingLayerUtility with the type registry and adds no behaviour.
 */
#include "motion/sorting_layer_utility.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(SortingLayerUtility);
