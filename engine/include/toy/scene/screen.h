// The screen: the drawable size in pixels of the window (settable in headless runs).
#pragma once

namespace toy {

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool fullscreen = false;
};

}  // namespace toy
