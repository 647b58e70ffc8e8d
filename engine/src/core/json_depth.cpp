/*
 * Checks how deeply arrays and objects are nested, with its own stack instead of recursion, so a
 * deep document cannot exhaust the call stack.
 */
#include "toy/core/json_depth.h"

#include <utility>
#include <vector>

namespace toy {

bool jsonDepthWithin(const nlohmann::json& doc, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&doc, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        // [[1]] passes with limit 2 but not with 1; plain values add no level.
        if (depth >= limit) return false;
        for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

}  // namespace toy
