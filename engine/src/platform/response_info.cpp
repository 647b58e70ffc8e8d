#include "toy/platform/response_info.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace toy {

std::string ResponseInfo::toString() const {
    const nlohmann::ordered_json info = {
        {"Response ID", responseId},
        {"Network", network},
        {"Ad Unit", unitId},
        {"Child Directed", childDirected},
        {"Load Seconds", std::round(loadSeconds * 1000) / 1000},
    };
    return info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace toy
