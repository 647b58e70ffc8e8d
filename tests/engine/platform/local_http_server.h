// A tiny HTTP server on 127.0.0.1 for tests: it answers each request path with a
// canned response from a thread that stops when the server is destroyed. silent()
// makes a listener that accepts connections but never answers; refusingPort() a port
// where nothing listens.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace toy::testing {

// Binds a loopback socket in the constructor and, if asked to answer, starts a thread that takes
// one client at a time, looks the request's path up in a fixed map and sends the reply. The map
// and the listener are set before the thread starts and stay unchanged while it runs, so the
// threads need only the atomic flag to talk. The destructor raises that flag, joins the thread and
// then closes the listener.
class LocalHttpServer {
public:
    // path -> the whole response, status line, headers and body.
    explicit LocalHttpServer(std::map<std::string, std::string> responses, bool answer = true)
        : responses_(std::move(responses)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one, and getsockname() below
        // reads it back.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (answer) thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // The join must come before the close, because serve() uses the listener until it leaves
        // its loop; its poll() times out after 20 ms to look at the flag again.
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }

    static LocalHttpServer silent() { return LocalHttpServer({}, false); }

    static int refusingPort() {
        LocalHttpServer closed({}, false);
        return closed.port();
    }

    static std::string response(int status, const std::string& body, const std::string& headers = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The thread captures this, so the object must stay where it was built; silent() can still
    // return by value because C++17 constructs the result in the caller's place.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

private:
    void serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            answer(client);
            close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd ready{client, POLLIN, 0};
            if (poll(&ready, 1, 1000) <= 0) return;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, size_t(got));
        }
        // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a".
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto found = responses_.find(path);
        const std::string reply = found != responses_.end() ? found->second : response(404, "missing");
        // send() may take only part of the reply, hence the loop; MSG_NOSIGNAL turns a closed
        // connection into an error instead of a signal that would end the test process.
        for (size_t sent = 0; sent < reply.size();) {
            const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    std::map<std::string, std::string> responses_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace toy::testing
