// The program's run: one World on the build's content, drawn into a window (clock from
// real time, vsync) or, headless, into memory at a fixed 1/60 s step, fed by SDL's
// events, until the window closes, --frames or --seconds is reached, or the automation
// script ends (the run then ends with it).
#pragma once

#include <chrono>
#include <optional>

#include "desktop_window.h"
#include "frame_report.h"
#include "program_options.h"
#include "startup_report.h"

namespace toy {
class World;
}

class Program {
public:
    explicit Program(ProgramOptions options) : options_(std::move(options)) {}

    // The process's exit code.
    int run();

private:
    bool openBackends(toy::World& world);
    bool startScene(toy::World& world);
    // One frame; false when the program must stop.
    bool frame(toy::World& world);
    bool limitReached(const toy::World& world) const;
    void recordFrame(toy::World& world, std::chrono::steady_clock::time_point start);

    ProgramOptions options_;
    std::optional<DesktopWindow> window_;  // when the run has a window
    StartupReport report_;
    FrameReport frames_;
    std::string rendererName_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool firstFrame_ = true;
    std::chrono::steady_clock::duration shortestFrame_{};  // zero: as fast as it goes
    bool openAudio_ = false;                               // the sound device opens after the first frame
    int sceneChangeFrames_ = 0;  // frames still to mark as a scene change's in the report
};
