// Device: what the game asks of the machine it runs on: vibration, the system
// language, installed apps and the platform kind. vibrate() uses the first haptic
// device SDL finds and otherwise writes one debug line. A desktop has no installed
// apps that the game could see, so installedApps() is empty there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toy/platform/platform_kind.h"
#include "toy/platform/system_language.h"

struct _SDL_Haptic;

namespace toy {

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Non-positive lengths do nothing.
    void vibrate(int milliseconds);

    // From the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that names a locale other
    // than "C" or "POSIX" (LANGUAGE may be a list "fr:en": its first entry counts).
    SystemLanguage systemLanguage() const;

    std::vector<std::string> installedApps() const;
    bool isAppInstalled(std::string_view package) const;

    // Detected from SDL at construction; the harness may set it to play another kind.
    PlatformKind platformKind() const { return platformKind_; }
    void setPlatformKind(PlatformKind kind) { platformKind_ = kind; }

private:
    bool openHaptic();

    PlatformKind platformKind_;
    _SDL_Haptic* haptic_ = nullptr;
    bool hapticTried_ = false;
    bool hapticSubsystem_ = false;
};

}  // namespace toy
