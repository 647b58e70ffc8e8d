// How the background worker runs its jobs: on a thread of its own (desktops), or in slices of
// each frame (the browser build, which has no threads, and tests of that path).
#pragma once

namespace toy {

enum class BackgroundMode { Thread, Slices };

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr BackgroundMode kDefaultBackgroundMode = BackgroundMode::Slices;
#else
inline constexpr BackgroundMode kDefaultBackgroundMode = BackgroundMode::Thread;
#endif

}  // namespace toy
