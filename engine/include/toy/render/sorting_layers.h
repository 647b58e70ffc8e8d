// Sorting layers: the named drawing layers of renderers, back to front. "Back",
// "Default" and "FrontUI" exist from the start; content may declare its own order,
// which keeps every layer known so far. An unknown name draws in "Default" (one
// warning per name).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace toy {

class SortingLayers {
public:
    SortingLayers();

    // The new back-to-front order; layers known before and not named go after it.
    void declare(const std::vector<std::string>& order);
    int index(const std::string& name);
    const std::vector<std::string>& names() const { return names_; }
    // Changes whenever indexes may have changed, so that renderers can keep theirs.
    uint64_t version() const { return version_; }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> indexes_;
    std::unordered_set<std::string> warned_;
    uint64_t version_ = 1;
};

}  // namespace toy
