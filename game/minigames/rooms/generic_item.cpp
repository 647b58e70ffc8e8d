/*
 * Registers the marker type, which has no behaviour of its own.
 */
#include "minigames/rooms/generic_item.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(GenericItem);
