/*
 * Registers TagsAndLayers with the type registry and adds no behaviour.
 */
#include "motion/tags_and_layers.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(TagsAndLayers);
