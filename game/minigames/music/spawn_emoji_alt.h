// SpawnEmojiAlt: a pooled emoji of the music studio. It rises, sways and leaves exactly as
// the video call's SpawnEmoji does (once above `limitY` it grows a little, shrinks away and
// deactivates, which returns it to its pool); the studio's emoji templates name this type.
#pragma once

#include "minigames/calls/spawn_emoji.h"

class SpawnEmojiAlt : public SpawnEmoji {
    TOY_TYPE(SpawnEmojiAlt)
};
