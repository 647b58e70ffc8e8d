// PlatformKind: the kind of device the game runs on. It decides device-dependent
// behaviour such as reading the mouse as a finger on the desktop.
#pragma once

namespace toy {

enum class PlatformKind { Desktop, Phone, Web };

constexpr const char* toString(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop:
            return "desktop";
        case PlatformKind::Phone:
            return "phone";
        case PlatformKind::Web:
            return "web";
    }
    return "?";
}

}  // namespace toy
