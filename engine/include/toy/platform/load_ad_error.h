// LoadAdError: why an ad load gave no ad: a code, a message and the response that
// carried it. toString() is the text the game writes to its log.
#pragma once

#include <string>

#include "toy/platform/response_info.h"

namespace toy {

enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

struct LoadAdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
    std::string domain = "local";
    ResponseInfo responseInfo;

    // One line of JSON: {"Code": 3, "Message": "...", "Domain": "...", "Response Info": {...}}.
    std::string toString() const;
};

}  // namespace toy
