// The command line of toycomputer: what to run (the game in a window, headless, a
// content validation or an automation script) and how. parse() takes argv as given;
// usage() is the --help text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "renderer_choice.h"

struct ProgramOptions {
    std::string scene;              // empty: the build's scene 0
    std::filesystem::path content;  // empty: $TOYCOMPUTER_CONTENT or the content folder found
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size given: the window does not take the last run's
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;
    std::optional<uint64_t> seed;  // none: a new one each run
    std::optional<std::string> prefs;
    std::filesystem::path photos;  // empty: $TOYCOMPUTER_PHOTOS, else "Toy Computer" in the pictures folder
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    bool validate = false;
    std::filesystem::path script;
    std::filesystem::path out = ".";
    bool reportStartup = false;
    bool reportFrames = false;
    long reportFramesFrom = 0;  // frames before this one are not counted
    bool help = false;

    // None on a bad command line; `error` says what is wrong.
    static std::optional<ProgramOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
