// Content validation (--validate): every scene of build.json, and every prefab, loaded
// in a fresh World of its own with null backends; a content error is a log line at
// error level that says "content error". Prints one line per scene or prefab and a total.
#pragma once

#include <filesystem>
#include <ostream>

class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {}

    // The number of content errors found (a build without scenes counts as one).
    int run(std::ostream& out);

private:
    // Content errors while `load` runs in a fresh World and one frame passes.
    template <class Load>
    int errorsWhile(Load load);

    std::filesystem::path contentRoot_;
};
