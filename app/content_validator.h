// Content validation (--validate): every scene of build.json, every other scene file (the
// examples) and every prefab, loaded in a fresh World of its own with null backends; a
// content error is a log line at error level that says "content error", or a "content
// warning" (a value the loader dropped). Prints one line per scene or prefab and a total.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {}

    // The number of content errors found (a build without scenes counts as one).
    int run(std::ostream& out);

private:
    // Content errors while `load` runs in a fresh World and one frame passes.
    template <class Load>
    int errorsWhile(Load load);

    // The content files under `folder`, as names without ".json", sorted.
    std::vector<std::string> contentFiles(const std::string& folder) const;

    std::filesystem::path contentRoot_;
};
