// ResponseInfo: where a served (or refused) ad came from, for the log.
#pragma once

#include <string>

namespace toy {

struct ResponseInfo {
    std::string responseId;
    std::string network;
    std::string unitId;
    bool childDirected = true;
    float loadSeconds = 0;  // game seconds between the request and the answer

    // One line of JSON: {"Response ID": "...", "Network": "...", ...}.
    std::string toString() const;
};

}  // namespace toy
