// AudioChannel: which of the world's two volume controls a source answers to. Music is the
// background music; everything else (effects, voices, the instruments' notes) is Effects, so
// a grown-up can silence one without the other.
#pragma once

#include "toy/scene/field_traits.h"

namespace toy {

enum class AudioChannel { Effects, Music };

}  // namespace toy

TOY_ENUM_NAMES(toy::AudioChannel, "Effects", "Music");
