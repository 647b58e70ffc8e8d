/*
 * Sends HttpClient::get requests to a small local server and checks status, body, error text and
 * elapsed time. Any HTTP answer, even 404 or 418, counts as a completed exchange with an empty
 * error; a status of 0 with an error text means that no answer came.
 */
#include "toy/platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>

#include "local_http_server.h"

namespace toy {
namespace {

using testing::LocalHttpServer;
using namespace std::chrono_literals;

// Uses the steady clock, so a change of the system time cannot distort the limits below.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(HttpClientTest, ReportsStatusAndKeepsTheFirstBytesOfTheBody) {
    const std::string big(1 << 20, 'x');
    LocalHttpServer server({
        {"/ok", LocalHttpServer::response(200, "<html><title>hello</title></html>")},
        {"/big", LocalHttpServer::response(200, big)},
        {"/moved", LocalHttpServer::response(301, "", "Location: /ok\r\n")},
        {"/teapot", LocalHttpServer::response(418, "short and stout")},
        {"/empty", LocalHttpServer::response(204, "")},
    });
    struct Case {
        const char* path;
        size_t maxBytes;
        int status;
        std::string body;
    };
    // maxBytes cuts the body without making the request fail: of the 1048576 bytes of /big 80 are
    // kept, and of /teapot the first five, \"short\". The redirect from /moved is followed, so the
    // status and body of /ok are reported.
    const Case cases[] = {
        {"/ok", 80, 200, "<html><title>hello</title></html>"},
        {"/ok", 6, 200, "<html>"},
        {"/big", 80, 200, std::string(80, 'x')},
        {"/moved", 80, 200, "<html><title>hello</title></html>"},
        {"/teapot", 5, 418, "short"},
        {"/empty", 80, 204, ""},
        {"/nowhere", 80, 404, "missing"},
    };
    for (const auto& c : cases) {
        const HttpResponse r = HttpClient::get(server.url(c.path), {.maxBodyBytes = c.maxBytes});
        EXPECT_EQ(r.status, c.status) << c.path << " " << r.error;
        EXPECT_EQ(r.body, c.body) << c.path;
        // Success means 2xx only, so 404 is unsuccessful although its error stays empty.
        EXPECT_EQ(r.succeeded(), c.status >= 200 && c.status < 300) << c.path;
        EXPECT_TRUE(r.error.empty()) << c.path << " " << r.error;
    }
}

TEST(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    const LocalHttpServer server = LocalHttpServer::silent();
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = HttpClient::get(server.url("/"), {.timeout = 300ms});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.succeeded());
    EXPECT_FALSE(r.error.empty());
    // The lower limit sits slightly below the 300 ms timeout to allow for timer tolerance; it
    // proves that the client really waited.
    EXPECT_GE(secondsSince(start), 0.25);
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST(HttpClientTest, RefusedOrInvalidRequestsFailWithoutWaiting) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusingPort()) + "/";
    for (const std::string& url : {refused, std::string("not a url"), std::string("file:///etc/hostname")}) {
        const auto start = std::chrono::steady_clock::now();
        // The timeout of 10 s is far above the 2 s limit below, so a request that merely timed out
        // would fail the test. The file URL must be refused for its scheme, with no content
        // returned.
        const HttpResponse r = HttpClient::get(url, {.timeout = 10s});
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_LT(secondsSince(start), 2.0) << url;
    }
}

}  // namespace
}  // namespace toy
