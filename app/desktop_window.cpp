/*
 * Settles the size and mode the window opens with, and saves them again at exit. The constructor
 * fills the options, opened() ties the object to a window, follow() notes its size frame by frame
 * and remember() writes the result. The backend must outlive the last of these calls, as only a
 * pointer to it is kept.
 */
#include "desktop_window.h"

#include "app_icon.h"
#include "toy/render/image.h"
#include "toy/storage/window_settings.h"

DesktopWindow::DesktopWindow(const ProgramOptions& options, const std::filesystem::path& prefsFile)
    : file_(toy::WindowSettings::fileBeside(prefsFile)) {
    options_.minWidth = toy::WindowSettings::kMinWidth;
    options_.minHeight = toy::WindowSettings::kMinHeight;
    options_.width = options.width;
    options_.height = options.height;
    options_.fullscreen = options.fullscreen;
    if (!options.sizeGiven && !options.fullscreen) {
        const auto last =
            toy::WindowSettings::load(file_, {.width = options.width, .height = options.height});
        options_.width = last.width;
        options_.height = last.height;
        options_.fullscreen = last.fullscreen;
        // The last run may have been on a bigger screen.
        options_.fitScreen = true;
    }
    // Starting values, so that a run which stays fullscreen throughout still has a windowed size
    // to save.
    windowedWidth_ = options_.width;
    windowedHeight_ = options_.height;
}

void DesktopWindow::opened(toy::SdlBackend& window) {
    window_ = &window;
    if (const auto icon = toy::Image::decode(appIconPng(), "the built-in icon")) window.setIcon(*icon);
}

void DesktopWindow::follow() {
    if (!window_ || window_->fullscreen()) return;
    const glm::ivec2 size = window_->size();
    windowedWidth_ = size.x;
    windowedHeight_ = size.y;
}

void DesktopWindow::remember() const {
    if (!window_) return;
    toy::WindowSettings{
        .width = windowedWidth_, .height = windowedHeight_, .fullscreen = window_->fullscreen()}
        .save(file_);
}
