// Script runner: plays an automation script on a World. `frame` runs one frame of the
// program (events pumped, the World stepped and drawn) and returns false when the
// program must stop. Input is queued before frames and waits go by the World's clock,
// so a script plays the same on a fixed step and on real time. Finger 10 is the left
// mouse button (the desktop reads the mouse as finger 10). down, move, up and text take
// one frame; tap takes two (finger 0 down, then up); drag lands, moves in a straight
// line until its seconds have passed, and lifts; scene changes the scene and runs the
// frame that builds it. Screenshots, dumps and sheets go under the output folder. The first step that fails
// stops the run with one error line.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toy/input/automation_script.h"

namespace toy {

class World;

class ScriptRunner {
public:
    static constexpr int kMouseFinger = 10;

    ScriptRunner(World& world, std::filesystem::path outDir, std::function<bool()> frame);

    // True when every step ran.
    bool run(const AutomationScript& script);

private:
    bool perform(const ScriptStep& step, std::string& error);
    // Bottom-left screen pixels of a script point.
    std::optional<Vec2> resolve(const ScriptPoint& point, std::string& error) const;
    void press(int finger, Vec2 at);
    void moveTo(int finger, Vec2 at);
    void release(int finger, Vec2 at);
    bool drag(const ScriptStep& step, std::string& error);
    bool sheet(const ScriptStep& step, std::string& error) const;
    bool waitFor(float seconds);
    bool frame();
    std::filesystem::path outputFile(const std::string& name) const;

    World& world_;
    std::filesystem::path outDir_;
    std::function<bool()> frame_;
    bool stopped_ = false;
    std::vector<std::filesystem::path> screenshots_;  // in the order taken, for sheets
};

}  // namespace toy
