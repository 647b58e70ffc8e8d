// The game's window as the desktop shows it: its title and icon, the smallest size the game
// fits, and the size and fullscreen state of the last run, kept in window.json beside the
// preference file. The command line's --size or --fullscreen wins over the last run.
#pragma once

#include <filesystem>

#include "program_options.h"
#include "toy/render/sdl_backend.h"

class DesktopWindow {
public:
    DesktopWindow(const ProgramOptions& options, const std::filesystem::path& prefsFile);

    // What to open.
    const toy::WindowOptions& options() const { return options_; }
    // Once the window is open: its icon; follow() and remember() then watch it.
    void opened(toy::SdlBackend& window);
    // Each frame: the windowed size, which the window no longer tells while fullscreen.
    void follow();
    // At exit, for the next run.
    void remember() const;

private:
    std::filesystem::path file_;
    toy::WindowOptions options_;
    toy::SdlBackend* window_ = nullptr;
    int windowedWidth_, windowedHeight_;
};
