/*
 * Maps sorting layer names to their place in the drawing order. The constructor declares "Default"
 * and declare never drops a known name, so the fallback lookups in index cannot fail.
 */
#include "toy/render/sorting_layers.h"

#include <algorithm>

#include "toy/core/log.h"

namespace toy {

SortingLayers::SortingLayers() { declare({"Back", "Default", "FrontUI"}); }

// Listed names come first and known ones left out follow: declaring "FrontUI", "Sky" on a new
// object gives FrontUI, Sky, Back, Default.
void SortingLayers::declare(const std::vector<std::string>& order) {
    std::vector<std::string> names;
    for (const std::string& name : order)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    for (const std::string& name : names_)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    names_ = std::move(names);
    indexes_.clear();
    for (size_t i = 0; i < names_.size(); ++i) indexes_[names_[i]] = int(i);
    ++version_;
}

int SortingLayers::index(const std::string& name) {
    if (auto it = indexes_.find(name); it != indexes_.end()) return it->second;
    if (name.empty()) return indexes_.at("Default");
    if (warned_.insert(name).second)
        log::warning("unknown sorting layer \"", name, "\": drawing it in \"Default\"");
    return indexes_.at("Default");
}

}  // namespace toy
