/*
 * Plays an automation script against a running world: steps are performed in order, and the first
 * that fails is logged and ends the run. Input steps feed the world's input and then run a frame
 * through the callback given at construction, so the game can react before the next step. Once
 * that callback returns false, no further frame is run. Screenshots that succeed are remembered in
 * order, and a later sheet step reads them back from disk and tiles them into one picture.
 */
#include "toy/input/script_runner.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/input/object_locator.h"
#include "toy/input/scene_dump.h"
#include "toy/render/image.h"
#include "toy/render/renderer.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

// Float frame steps add up to a hair under a whole wait.
constexpr double kTimeSlack = 1e-4;

}  // namespace

ScriptRunner::ScriptRunner(World& world, std::filesystem::path outDir, std::function<bool()> frame)
    : world_(world), outDir_(std::move(outDir)), frame_(std::move(frame)) {}

bool ScriptRunner::run(const AutomationScript& script) {
    for (const ScriptStep& step : script.steps()) {
        std::string error;
        if (perform(step, error)) continue;
        // A refused frame makes a step fail without a message of its own, so the reason is filled
        // in here.
        if (stopped_) error = "the program stopped before the script ended";
        log::error("script line ", step.line, " (", step.source, "): ", error);
        return false;
    }
    return true;
}

bool ScriptRunner::perform(const ScriptStep& step, std::string& error) {
    switch (step.action) {
        case ScriptAction::Wait:
            return waitFor(step.seconds);
        case ScriptAction::Frames:
            for (int i = 0; i < step.frames; ++i)
                if (!frame()) return false;
            return true;
        case ScriptAction::Tap: {
            const auto at = resolve(step.from, error);
            if (!at) return false;
            // Press and release get a frame each; sent together, both would fall into the same
            // frame.
            press(0, *at);
            if (!frame()) return false;
            release(0, *at);
            return frame();
        }
        case ScriptAction::Down:
        case ScriptAction::Move:
        case ScriptAction::Up: {
            const auto at = resolve(step.from, error);
            if (!at) return false;
            if (step.action == ScriptAction::Down)
                press(step.finger, *at);
            else if (step.action == ScriptAction::Move)
                moveTo(step.finger, *at);
            else
                release(step.finger, *at);
            return frame();
        }
        case ScriptAction::Drag:
            return drag(step, error);
        case ScriptAction::Text:
            world_.input().typeText(step.text);
            return frame();
        case ScriptAction::Screenshot: {
            const auto file = outputFile(step.text);
            if (world_.system<Renderer>().screenshot(world_, file.string())) {
                screenshots_.push_back(file);
                return true;
            }
            error = "no screenshot could be written to " + file.string();
            return false;
        }
        case ScriptAction::Dump: {
            const auto file = outputFile(step.text);
            if (SceneDump::write(world_, file)) return true;
            error = "no dump could be written to " + file.string();
            return false;
        }
        case ScriptAction::Scene:
            if (!world_.scenes().load(step.text)) {
                error = "no scene '" + step.text + "' in the build";
                return false;
            }
            return frame();
        case ScriptAction::Sheet:
            return sheet(step, error);
    }
    return true;
}

// Gives a point counted from the bottom left: on a screen 720 high, a script's y of 20 becomes
// 700. A pixel point cannot fail; a named object can, and the locator is handed the error text for
// that.
std::optional<Vec2> ScriptRunner::resolve(const ScriptPoint& point, std::string& error) const {
    if (!point.object.empty()) return ObjectLocator::screenPoint(world_, point.object, error);
    // Scripts count like screenshots, from the top left.
    return Vec2(point.pixels.x, float(world_.screen().height) - point.pixels.y);
}

void ScriptRunner::press(int finger, Vec2 at) {
    if (finger == kMouseFinger) {
        // The mouse is moved first, so that the button goes down at the new place and not where
        // the pointer last was.
        world_.input().mouseMove(at);
        world_.input().mouseButton(true);
    } else {
        world_.input().fingerDown(finger, at);
    }
}

void ScriptRunner::moveTo(int finger, Vec2 at) {
    if (finger == kMouseFinger)
        world_.input().mouseMove(at);
    else
        world_.input().fingerMove(finger, at);
}

void ScriptRunner::release(int finger, Vec2 at) {
    if (finger == kMouseFinger) {
        world_.input().mouseMove(at);
        world_.input().mouseButton(false);
    } else {
        world_.input().fingerUp(finger, at);
    }
}

bool ScriptRunner::drag(const ScriptStep& step, std::string& error) {
    // Both ends are placed before the finger lands: the drag may move what they name.
    const auto from = resolve(step.from, error);
    // When the start cannot be resolved the end is not tried, which keeps the first error and lets
    // one test cover both.
    const auto to = from ? resolve(step.to, error) : std::nullopt;
    if (!to) return false;
    press(step.finger, *from);
    if (!frame()) return false;
    const double start = world_.preciseTime();
    for (;;) {
        // Each move lands where the finger is due when the coming frame has run; the
        // last frame's length is the best guess of the coming one's.
        const double due = world_.preciseTime() - start + world_.unscaledDeltaTime();
        // With frames of 1/60 s, a drag of 0.05 s is due at 0.0167, 0.0333 and 0.05, so t is 1/3,
        // 2/3 and 1. A duration of zero is last at once, which keeps the division below from
        // dividing by zero.
        const bool last = due >= step.seconds - kTimeSlack;
        const float t = last ? 1.0f : float(due / step.seconds);
        moveTo(step.finger, *from + (*to - *from) * t);
        if (!frame()) return false;
        // Left only after the frame, so the finger has rested at the end for one frame before it
        // lifts.
        if (last) break;
    }
    release(step.finger, *to);
    return frame();
}

bool ScriptRunner::sheet(const ScriptStep& step, std::string& error) const {
    std::vector<Image> pictures;
    for (const auto& file : screenshots_) {
        auto picture = Image::load(file.string());
        if (!picture) {
            error = "cannot read back the screenshot " + file.string();
            return false;
        }
        // Fits the column width and keeps the proportions: 1280 by 720 at width 320 gives 720 *
        // 320 / 1280 = 180. The lower bounds of 1 prevent a division by zero and a picture without
        // height.
        const int height = std::max(1, picture->height() * step.width / std::max(picture->width(), 1));
        pictures.push_back(picture->resized(step.width, height));
    }
    if (pictures.empty()) {
        error = "a sheet needs screenshots taken before it";
        return false;
    }
    // step.frames is the widest row allowed and must be at least 1, since columns is a divisor
    // below. Five pictures with a limit of 3 give 3 columns and (5 + 2) / 3 = 2 rows.
    const int columns = std::min<int>(step.frames, int(pictures.size()));
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    int cell = 0;
    for (const Image& picture : pictures) cell = std::max(cell, picture.height());
    constexpr int kGap = 4;
    Image sheet(columns * (step.width + kGap) + kGap, rows * (cell + kGap) + kGap, Color::white());
    for (size_t i = 0; i < pictures.size(); ++i)
        sheet.blend(pictures[i], kGap + int(i % columns) * (step.width + kGap),
                    kGap + int(i / columns) * (cell + kGap));
    const auto file = outputFile(step.text);
    if (sheet.savePng(file.string())) return true;
    error = "no sheet could be written to " + file.string();
    return false;
}

bool ScriptRunner::waitFor(float seconds) {
    // A wait of zero ends at once, without running a frame.
    const double until = world_.preciseTime() + seconds - kTimeSlack;
    while (world_.preciseTime() < until)
        if (!frame()) return false;
    return true;
}

bool ScriptRunner::frame() {
    if (!stopped_ && !frame_()) stopped_ = true;
    return !stopped_;
}

std::filesystem::path ScriptRunner::outputFile(const std::string& name) const {
    const std::filesystem::path file = outDir_ / name;
    std::error_code ignored;  // a folder that cannot be made fails the write, which says so
    std::filesystem::create_directories(file.parent_path(), ignored);
    return file;
}

}  // namespace toy
