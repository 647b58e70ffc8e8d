// How deep arrays and objects nest in a parsed JSON document, counted without recursion.
// Copying, printing or comparing a JSON value recurses once per level, so files from outside
// (content, preferences) are checked against a limit before anything else touches them.
#pragma once

#include <nlohmann/json.hpp>

namespace toy {

// Far deeper than any content file needs, far shallower than what overflows a stack.
inline constexpr int kMaxJsonDepth = 128;

// True when no value in `doc` is nested more than `limit` arrays or objects deep.
bool jsonDepthWithin(const nlohmann::json& doc, int limit = kMaxJsonDepth);

}  // namespace toy
