#include "toy/platform/load_ad_error.h"

#include <nlohmann/json.hpp>

namespace toy {

std::string LoadAdError::toString() const {
    const nlohmann::ordered_json error = {
        {"Code", int(code)},
        {"Message", message},
        {"Domain", domain},
        {"Response Info", nlohmann::ordered_json::parse(responseInfo.toString())},
    };
    return error.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace toy
