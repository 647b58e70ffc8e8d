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

    // One line: response local-3 from the local placeholder network for unit "x" (child-directed, 0.50 s).
    std::string toString() const;
};

}  // namespace toy
