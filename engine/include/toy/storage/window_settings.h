// The window's size and fullscreen state, kept between runs in a small JSON file beside the
// preferences: {"width": 1280, "height": 720, "fullscreen": false}. A missing file gives the
// defaults quietly; a damaged file, a special file (a FIFO is never waited on) or a size no
// window could have gives the defaults with one warning. The size is the windowed one, in
// screen units, also while fullscreen.
#pragma once

#include <filesystem>

namespace toy {

struct WindowSettings {
    static constexpr int kMinWidth = 480, kMinHeight = 360;  // the smallest window the game fits
    static constexpr int kMaxSide = 16384;

    int width = 1280, height = 720;
    bool fullscreen = false;

    // The file beside the preference file `prefsFile`.
    static std::filesystem::path fileBeside(const std::filesystem::path& prefsFile);
    static WindowSettings load(const std::filesystem::path& file, const WindowSettings& defaults);
    // Atomic; false with one log line when the file could not be written.
    bool save(const std::filesystem::path& file) const;

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace toy
