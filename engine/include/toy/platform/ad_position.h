// AdPosition: where a banner is anchored on the screen, centred horizontally.
#pragma once

namespace toy {

enum class AdPosition { Top, Bottom };

}  // namespace toy
