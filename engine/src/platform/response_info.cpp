/*
 * Formats one ad response as a readable line, with the load time rounded to two decimals, as in
 * "0.50 s".
 */
#include "toy/platform/response_info.h"

#include <cstdio>

namespace toy {

std::string ResponseInfo::toString() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", loadSeconds);
    return "response " + responseId + " from the " + network + " for unit \"" + unitId + "\" (" +
           (childDirected ? "child-directed" : "not child-directed") + ", " + seconds + " s)";
}

}  // namespace toy
