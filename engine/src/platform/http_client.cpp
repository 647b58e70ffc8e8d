// The desktop form, through libcurl; the browser's is http_client_browser.cpp.
#ifndef __EMSCRIPTEN__
#include "toy/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace toy {
namespace {

struct BodySink {
    std::string* body;
    std::size_t limit;
    bool truncated = false;
};

// Keeps the first bytes; once the limit is reached the transfer is stopped, which
// curl reports as a write error that get() treats as the end of what was wanted.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, room is 2. A chunk of 5 adds 2 bytes and returns 0,
    // which stops curl; a chunk of 2 fits and is accepted, and the next one finds no room.
    const std::size_t room = sink.limit - sink.body->size();
    sink.body->append(data, std::min(bytes, room));
    if (bytes < room) return bytes;
    sink.truncated = true;
    return bytes == room ? bytes : 0;
}

void initializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpClient::get(const std::string& url, const HttpOptions& options) {
    initializeCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot create an HTTP request";
        return response;
    }
    // curl reads a timeout of 0 as no limit, so zero and negative values become 1 ms.
    const long timeoutMs = std::max<long>(1, long(options.timeout.count()));
    char errorText[CURL_ERROR_SIZE] = {};
    BodySink sink{&response.body, options.maxBodyBytes};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(options.maxRedirects));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Signals cannot interrupt a resolver on other threads; the threaded resolver honours the timeout.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "toycomputer");

    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Statuses such as 404 also arrive here with their body, since curl counts them as completed
    // transfers unless told otherwise.
    if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && sink.truncated)) {
        response.status = int(status);
        return response;
    }
    response.status = 0;
    // A transfer that broke off leaves no partial body; callers see status 0 and an error.
    response.body.clear();
    response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    return response;
}

}  // namespace toy
#endif
