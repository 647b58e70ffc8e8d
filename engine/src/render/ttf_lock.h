// SDL_ttf, and the font library under it, serve one thread at a time: words and pictures are
// drawn from fonts under this lock, so a background job can draw a label while the frame
// draws another.
#pragma once

#include <mutex>

namespace toy {

std::mutex& ttfLock();

}  // namespace toy
