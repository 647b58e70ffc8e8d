// The browser form: a page may only ask other sites what they allow it to, and a
// blocking request would freeze the page, so HTTP is off there. Every request fails
// at once, as an unreachable network does on the desktop; the first says why in the log.
#ifdef __EMSCRIPTEN__
#include <mutex>

#include "toy/core/log.h"
#include "toy/platform/http_client.h"

namespace toy {

HttpResponse HttpClient::get(const std::string&, const HttpOptions&) {
    static std::once_flag once;
    std::call_once(once, [] { log::info("HTTP requests are off in the browser build"); });
    HttpResponse response;
    response.error = "HTTP is off in the browser build";
    return response;
}

}  // namespace toy
#endif
