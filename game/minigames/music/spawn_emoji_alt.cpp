/*
 * Registers the type by name; its behaviour is all inherited.
 */
#include "minigames/music/spawn_emoji_alt.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(SpawnEmojiAlt);
