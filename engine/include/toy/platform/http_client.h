// HttpClient: a blocking GET over HTTP or HTTPS. It never waits past the timeout,
// keeps only the first bytes of the body that the caller asks for, and turns every
// failure (refused, unreachable, timed out, bad address) into a status of 0 with a text.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace toy {

struct HttpResponse {
    int status = 0;     // the HTTP status, or 0 when no response arrived
    std::string body;   // at most the first maxBodyBytes bytes
    std::string error;  // empty when a response arrived

    bool succeeded() const { return status >= 200 && status < 300; }
};

struct HttpOptions {
    std::chrono::milliseconds timeout{5000};  // the whole request, connection included
    std::size_t maxBodyBytes = 4096;
    int maxRedirects = 5;
};

class HttpClient {
public:
    // Blocks the calling thread for at most the timeout (plus a few milliseconds).
    static HttpResponse get(const std::string& url, const HttpOptions& options = {});
};

}  // namespace toy
