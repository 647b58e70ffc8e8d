/*
 * Turns the command line into a ProgramOptions, or into an error text and no options at all.
 * parse() walks the arguments once, splits off a value written after '=', and matches the flag
 * against a chain of branches; toNumber() and toSize() check the values strictly. Nothing is
 * opened or looked up here, so whether a named file or scene exists shows only later. A new flag
 * needs its branch in parse() and its line in usage(), and a switch also a place in isSwitch.
 */
#include "program_options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// True only when the whole text is one number that fits T. "12px" stops at 'p' and fails, as do an
// empty text, a leading space or '+', and a value out of range. out may have been written even
// when the result is false.
template <class T>
bool toNumber(std::string_view text, T& out) {
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), out);
    return failed == std::errc() && end == text.data() + text.size();
}

// Beyond this a drawing surface takes gigabytes and the software renderer's sizes overflow.
constexpr int kMaxScreenSide = 8192;

// "1280x720" splits at index 4 into 1280 and 720. A second 'x', as in "1280x720x2", stays in the
// height's text and fails there. width may already be changed when the height is refused, which
// does no harm because parse() then drops the options.
bool toSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && toNumber(text.substr(0, x), width) &&
           toNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= kMaxScreenSide &&
           height <= kMaxScreenSide;
}

}  // namespace

// The size limit stands here and in parse()'s message for --size as plain text, so both must
// change together with kMaxScreenSide.
const char* ProgramOptions::usage() {
    return R"(Usage: toycomputer [options]

Starts the game at the build's first scene, in a window.

  --help              this text
  --scene NAME        start at another scene of content/scenes (e.g. examples/hello)
  --content DIR       the content folder (default: $TOYCOMPUTER_CONTENT, else the one found)
  --size WxH          window or headless screen size in pixels, up to 8192x8192 (default:
                      the window's size at the end of the last run, else 1280x720)
  --fullscreen        start fullscreen (F11 or Alt+Enter toggles it; without --size or
                      --fullscreen the window starts as the last run left it)
  --software          draw on the CPU (the default on machines without a GPU)
  --accelerated       draw with the graphics driver (the default on machines with a GPU)
  --seed N            seed of the random source (default: a new one each run)
  --prefs FILE        the preference file (default: $TOYCOMPUTER_PREFS, else the data folder's)
  --photos DIR        where the photos the game takes go (default: $TOYCOMPUTER_PHOTOS, else
                      "Toy Computer" in the pictures folder of xdg-user-dir, else ~/Pictures)
  --headless          no window: draws into memory at a fixed 1/60 s step, no sound
  --frames N          stop after N frames
  --seconds S         stop after S seconds of game time
  --validate          load every scene of build.json and count content errors; non-zero exit on any
  --script FILE       play an automation script, then stop (see below)
  --out DIR           where the script's screenshots and dumps go (default: .)
  --report-startup    print when the first frame was shown and the peak memory, at exit
  --report-frames     print the frame times (median, 95th, 99th percentile, per phase) and
                      the renderer, at exit
  --report-frames-from N
                      the same, counting only the frames from the Nth on (the play before
                      them sets the scene up)

Script steps, one a line (# starts a comment); points are X Y in pixels from the top
left, or @NAME / @PATH of an object (@"A name" with spaces):
  wait SECONDS    frames N        tap P           text "..."
  down F P        move F P        up F P          drag F P1 P2 SECONDS
  scene NAME      screenshot NAME.png             dump NAME.json
Finger 10 is the left mouse button. A bad line stops the run with a non-zero exit.
)";
}

std::optional<ProgramOptions> ProgramOptions::parse(int argc, char** argv, std::string& error) {
    ProgramOptions o;
    // Skips the program's name. The views point into argv, and the slices taken from them below
    // need no copies.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        std::optional<std::string_view> inlineValue;
        // Cuts at the first '=', so "--prefs=a=b" gives the value "a=b". Only flags with two
        // dashes are split: "-h=1" stays whole and ends as an unknown option.
        if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Gets the value from after '=' or else from the next argument; on false, error is already
        // set.
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as a flag. It is taken as it
            // stands, dashes included, so "--frames -5" reaches the range check and gets its
            // message.
            out = args[++i];
            return true;
        };
        // Returns nullopt so that a branch can set the error and leave parse() in one statement.
        auto bad = [&](std::string_view v, const char* expected) {
            error = std::string(flag) + " expects " + expected + ", not '" + std::string(v) + "'";
            return std::nullopt;
        };
        std::string_view v;
        // A switch left out of this list would accept "=something" and silently ignore it.
        const bool isSwitch = flag == "--help" || flag == "-h" || flag == "--fullscreen" ||
                              flag == "--software" || flag == "--accelerated" || flag == "--headless" ||
                              flag == "--validate" || flag == "--report-startup" || flag == "--report-frames";
        if (isSwitch && inlineValue) {
            error = std::string(flag) + " takes no value";
            return std::nullopt;
        }
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a mistake later in the line is reported instead of the help.
            o.help = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--software" || flag == "--accelerated") {
            const auto choice = flag == "--software" ? RendererChoice::Software : RendererChoice::Accelerated;
            // Repeating the same flag is fine; the opposite one is refused in either order.
            if (o.renderer != RendererChoice::Automatic && o.renderer != choice) {
                error = "--software and --accelerated exclude each other";
                return std::nullopt;
            }
            o.renderer = choice;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--validate") {
            o.validate = true;
        } else if (flag == "--report-startup") {
            o.reportStartup = true;
        } else if (flag == "--report-frames") {
            o.reportFrames = true;
        } else if (flag == "--scene" || flag == "--content" || flag == "--prefs" || flag == "--script" ||
                   flag == "--out" || flag == "--photos") {
            if (!value(v)) return std::nullopt;
            // "--scene=" would otherwise look like no scene given: Program takes an empty scene or
            // script, and main() an empty content folder, as not set.
            if (v.empty()) return bad(v, "a name");
            if (flag == "--scene") o.scene = v;
            if (flag == "--content") o.content = v;
            if (flag == "--prefs") o.prefs = std::string(v);
            if (flag == "--script") o.script = v;
            if (flag == "--out") o.out = v;
            if (flag == "--photos") o.photos = v;
        } else if (flag == "--size") {
            if (!value(v)) return std::nullopt;
            if (!toSize(v, o.width, o.height))
                return bad(v, "WIDTHxHEIGHT from 1x1 to 8192x8192, e.g. 1280x720");
            // Set even if the size equals the default, since it makes DesktopWindow ignore the
            // size and mode of the last run.
            o.sizeGiven = true;
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            // The type is unsigned, so "-1" is refused rather than wrapped. A seed of 0 still
            // counts as given, because Program tests whether a seed is present and not its value.
            if (!toNumber(v, seed)) return bad(v, "a whole number");
            o.seed = seed;
        } else if (flag == "--report-frames-from") {
            long from = 0;
            if (!value(v)) return std::nullopt;
            if (!toNumber(v, from) || from < 0) return bad(v, "a whole number of 0 or more");
            // Asking for a starting frame switches the report on by itself, without
            // --report-frames.
            o.reportFrames = true;
            o.reportFramesFrom = from;
        } else if (flag == "--frames") {
            long frames = 0;
            if (!value(v)) return std::nullopt;
            if (!toNumber(v, frames) || frames < 0) return bad(v, "a whole number of 0 or more");
            // 0 is a real limit: without a script, Program checks it before each frame and so
            // stops before the first.
            o.frames = frames;
        } else if (flag == "--seconds") {
            double seconds = 0;
            if (!value(v)) return std::nullopt;
            // from_chars also reads "inf" and "nan". The finite check is what refuses them, as a
            // NaN is not below 0 either.
            if (!toNumber(v, seconds) || !std::isfinite(seconds) || seconds < 0)
                return bad(v, "a number of 0 or more");
            o.seconds = seconds;
        } else {
            // Quotes the argument as typed, since flag may have lost its "=value" part.
            error = "unknown option '" + std::string(args[i]) + "' (--help lists them)";
            return std::nullopt;
        }
    }
    return o;
}
