/*
 * Turns an ad load failure into one line of text: code, message, then domain and response details
 * in brackets.
 */
#include "toy/platform/load_ad_error.h"

namespace toy {

const char* toString(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::InternalError:
            return "internal error";
        case AdErrorCode::InvalidRequest:
            return "invalid request";
        case AdErrorCode::NetworkError:
            return "network error";
        case AdErrorCode::NoFill:
            return "no fill";
    }
    // Only a value without a case above gets here.
    return "?";
}

std::string LoadAdError::toString() const {
    return std::string(toy::toString(code)) + ": " + message + " [" + domain + "; " +
           responseInfo.toString() + "]";
}

}  // namespace toy
