// LoadAdError: why an ad load gave no ad: a code, a message and the response that
// carried it. toString() is the text the game writes to its log.
#pragma once

#include <string>

#include "toy/platform/response_info.h"

namespace toy {

enum class AdErrorCode { InternalError, InvalidRequest, NetworkError, NoFill };

const char* toString(AdErrorCode code);

struct LoadAdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
    std::string domain = "local";
    ResponseInfo responseInfo;

    // One line: "no fill: No ad for this request. [local; response local-3 from ...]".
    std::string toString() const;
};

}  // namespace toy
