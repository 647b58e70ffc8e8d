/*
 * Gives the game its access to the machine it runs on: opening web links, vibration, the user's
 * language and the kind of platform. Links are checked before they reach the replaceable opener.
 * The haptic device is searched for on the first vibration and kept until destruction, while
 * language and platform are worked out again on each call.
 */
#include "toy/platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toy/core/log.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

// "de_DE:en" gives "de_DE"; without a colon, find returns npos and the whole value is kept.
std::string_view firstLocaleEntry(std::string_view value) { return value.substr(0, value.find(':')); }

bool namesALocale(std::string_view locale) {
    return !locale.empty() && locale != "C" && locale != "POSIX" && !locale.starts_with("C.");
}

bool isWebLink(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count
    // as a control character.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace

bool Device::openLink(const std::string& url) {
    if (!isWebLink(url)) {
        log::warning("not a web link, not opened: '", url.substr(0, 200), "'");
        return false;
    }
    if (!linkOpener_) {
        log::info("no browser in this run: ", url, " not opened");
        return false;
    }
    return linkOpener_(url);
}

bool Device::openInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::warning("could not open ", url, ": ", SDL_GetError());
    return false;
}

Device::~Device() {
    if (haptic_) SDL_HapticClose(haptic_);
    // Runs after the device is closed, and only if the subsystem was started here, since SDL
    // counts starts and quits.
    if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

// Searches once; later calls repeat the first answer, so a device plugged in afterwards is not
// noticed.
bool Device::openHaptic() {
    if (hapticTried_) return haptic_ != nullptr;
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    hapticSubsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // The first device that can rumble is kept and ends the loop; one that opens but cannot is
        // closed again.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            haptic_ = haptic;
        else if (haptic)
            SDL_HapticClose(haptic);
    }
    return haptic_ != nullptr;
}

void Device::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (!openHaptic()) {
        log::debug("Vibrate ", milliseconds, " ms (no haptic device)");
        return;
    }
    if (SDL_HapticRumblePlay(haptic_, 1.0f, Uint32(milliseconds)) != 0)
        log::debug("Vibrate ", milliseconds, " ms failed: ", SDL_GetError());
}

SystemLanguage Device::systemLanguage() const {
    // Earlier variables win. Unset, empty and "C" values are passed over, so LANGUAGE="" with
    // LANG="fr_FR.UTF-8" is decided by LANG.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        const std::string_view locale = firstLocaleEntry(value);
        if (namesALocale(locale)) return languageFromLocale(locale);
    }
    return SystemLanguage::Unknown;
}

PlatformKind Device::detectPlatformKind() {
    const char* platform = SDL_GetPlatform();
    if (!std::strcmp(platform, "Android") || !std::strcmp(platform, "iOS")) return PlatformKind::Phone;
    if (!std::strcmp(platform, "Emscripten")) return PlatformKind::Web;
    return PlatformKind::Desktop;
}

PlatformKind Device::platformKind() const {
    // A running world's input decides the platform; SDL is asked only when there is no world.
    return World::exists() ? World::current().input().platform() : detectPlatformKind();
}

std::vector<std::string> Device::installedApps() const { return {}; }

// Depends on installedApps(), so with its empty list the answer is false for every package.
bool Device::isAppInstalled(std::string_view package) const {
    for (const auto& app : installedApps())
        if (app == package) return true;
    return false;
}

}  // namespace toy
