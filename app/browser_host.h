// What differs when the program runs in a web page: the page, not the program, owns
// the loop (one frame per animation frame of the browser), the canvas is drawn with
// WebGL, and the page is told which scene is active and when the first frame was shown
// (web/pre.js keeps both for the page's tests). On the desktop these are plain forms.
#pragma once

#include <functional>

namespace toy {
class World;
}

namespace browser_host {

// True in the browser build.
bool active();

// Calls frame() until it returns false: in a loop on the desktop, from the browser's
// animation frames in a page (where it never returns: the page keeps the caller's
// stack, and the World on it, alive).
void runFrames(toy::World& world, std::function<bool()> frame);

}  // namespace browser_host
