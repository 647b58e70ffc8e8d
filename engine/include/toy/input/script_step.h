// One step of an automation script, as parsed: what to do, with whom and where. Points
// are written in screenshot pixels (origin top left) or name an object ("@Sponge",
// "@Canvas/Panel/Button"), resolved only when the step runs. `line` and `source` say
// where the step came from, for error messages.
#pragma once

#include <string>

#include "toy/core/math.h"

namespace toy {

struct ScriptPoint {
    std::string object;  // name or path; empty: `pixels` holds the point
    Vec2 pixels{0, 0};
};

enum class ScriptAction { Wait, Frames, Tap, Down, Move, Up, Drag, Text, Screenshot, Dump, Scene, Sheet };

struct ScriptStep {
    ScriptAction action = ScriptAction::Wait;
    int line = 0;
    std::string source;
    int finger = 0;
    int frames = 0;  // frames to run; a sheet's columns
    float seconds = 0;
    ScriptPoint from, to;  // `from` is the point of tap, down, move and up
    int width = 0;         // a sheet's width of one picture, in pixels
    std::string text;      // typed text, a scene's name, or the file name of a screenshot, dump or sheet
};

}  // namespace toy
