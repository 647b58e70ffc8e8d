// Device: what the game asks of the machine it runs on, one per World
// (world.system<Device>()): vibration, the system language, installed apps and the
// platform kind, and web links. vibrate() uses the first haptic device SDL finds, otherwise it writes
// one debug line. A desktop has no installed apps that the game could see.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toy/platform/system_language.h"
#include "toy/scene/input.h"
#include "toy/scene/system.h"

struct _SDL_Haptic;

namespace toy {

class Device : public System {
public:
    Device() = default;
    ~Device() override;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Non-positive lengths do nothing.
    void vibrate(int milliseconds);

    // From the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that names a locale other
    // than "C" or "POSIX" (LANGUAGE may be a list "fr:en": its first entry counts).
    SystemLanguage systemLanguage() const;

    std::vector<std::string> installedApps() const;
    bool isAppInstalled(std::string_view package) const;

    // Opens a web link through the link opener the program set; without one (tests,
    // headless runs) it opens nothing and says so in one line. Only an http or https link
    // with no space or control character is passed on: anything else is refused, one warning.
    using LinkOpener = std::function<bool(const std::string& url)>;
    void setLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }
    bool openLink(const std::string& url);
    // The platform's browser (xdg-open on the desktop, a new tab in a web page).
    static bool openInBrowser(const std::string& url);

    // The kind the live World's input plays (a test may set another), else the machine's.
    PlatformKind platformKind() const;
    // The machine's kind as SDL reports it; the program gives it to the World's input.
    static PlatformKind detectPlatformKind();

private:
    bool openHaptic();

    _SDL_Haptic* haptic_ = nullptr;
    bool hapticTried_ = false;
    bool hapticSubsystem_ = false;
    LinkOpener linkOpener_;
};

}  // namespace toy
