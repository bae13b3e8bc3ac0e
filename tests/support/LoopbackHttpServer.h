#pragma once
// Test helper: a tiny HTTP/1.1 server on 127.0.0.1 over plain sockets, for the request layer's
// tests. It records every request (method, path, headers in order, body) and answers each
// with the canned reply set last, or never answers (Hang) while keeping the connection open.
// Each connection is served on a thread of its own, as a real server does: the client keeps an
// idle connection open for reuse while a request sent meanwhile opens another, and that one must
// not wait for the first to close. The destructor closes everything and joins.

#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

/// A TCP socket bound to a free port of 127.0.0.1, which it writes to `port`; throws when none.
inline int BindLoopbackSocket(int& port) {
    const int bound = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bound < 0 || ::bind(bound, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (bound >= 0) ::close(bound);
        throw std::runtime_error("no port of 127.0.0.1 could be bound");
    }
    port = ntohs(address.sin_port);
    return bound;
}

class LoopbackHttpServer {
public:
    struct Seen {
        std::string method, path, body;
        std::vector<std::pair<std::string, std::string>> headers;  ///< in arrival order
    };

    LoopbackHttpServer() {
        listener_ = BindLoopbackSocket(port_);
        if (::listen(listener_, 16) != 0) throw std::runtime_error("loopback server could not listen on 127.0.0.1");
        if (::pipe(stop_) != 0) throw std::runtime_error("loopback server has no stop pipe");
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        char byte = 0;
        (void)!::write(stop_[1], &byte, 1);
        thread_.join();
        ::close(listener_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Every later request gets this status and body (JSON by default), with `headers` after
    /// the content headers.
    void Reply(int status, std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        extraHeaders_ = std::move(headers);
        hang_ = false;
    }
    /// Every later request is read and never answered.
    void Hang() {
        std::lock_guard lock(mutex_);
        hang_ = true;
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // Waits until `fd` is readable or the stop pipe is written; false on stop.
    bool WaitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        return !(fds[1].revents & POLLIN);
    }

    // Accepts until stopped, then waits for its connections, whose reads the stop pipe ends too.
    void Serve() {
        std::vector<std::thread> connections;
        while (WaitReadable(listener_)) {
            int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            connections.emplace_back([this, connection] {
                bool open = true;
                while (open) open = Answer(connection);
                ::close(connection);
            });
        }
        for (std::thread& connection : connections) connection.join();
    }

    // Reads one request from `connection` and answers it; false when the connection ends.
    bool Answer(int connection) {
        std::string data;
        size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!Read(connection, data)) return false;
        Seen seen;
        size_t lineEnd = data.find("\r\n");
        std::string requestLine = data.substr(0, lineEnd);
        size_t space = requestLine.find(' ');
        seen.method = requestLine.substr(0, space);
        seen.path = requestLine.substr(space + 1, requestLine.find(' ', space + 1) - space - 1);
        size_t contentLength = 0;
        for (size_t at = lineEnd + 2; at < headerEnd;) {
            size_t end = data.find("\r\n", at);
            std::string line = data.substr(at, end - at);
            size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::string value = colon + 1 < line.size() ? line.substr(line.find_first_not_of(' ', colon + 1)) : "";
            if (colon == std::string::npos) value.clear();
            if (strcasecmp(name.c_str(), "content-length") == 0) contentLength = std::stoul(value);
            seen.headers.emplace_back(name, value);
            at = end + 2;
        }
        while (data.size() < headerEnd + 4 + contentLength)
            if (!Read(connection, data)) return false;
        seen.body = data.substr(headerEnd + 4, contentLength);
        bool hang;
        std::string reply;
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(std::move(seen));
            hang = hang_;
            reply = "HTTP/1.1 " + std::to_string(status_) + (status_ == 200 ? " OK" : " Failed") +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body_.size()) + "\r\n";
            for (const auto& [name, value] : extraHeaders_) reply += name + ": " + value + "\r\n";
            reply += "\r\n" + body_;
        }
        if (hang) {
            // Held open and silent until the client gives up (the read sees its close) or the server stops.
            std::string ignored;
            while (Read(connection, ignored)) {
            }
            return false;
        }
        return ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL) == ssize_t(reply.size());
    }

    bool Read(int connection, std::string& data) {
        if (!WaitReadable(connection)) return false;
        char buffer[4096];
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, size_t(got));
        return true;
    }

    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;  // guards the five below
    std::vector<Seen> seen_;
    int status_ = 200;
    std::string body_ = "{}";
    std::vector<std::pair<std::string, std::string>> extraHeaders_;
    bool hang_ = false;
};

/// A port of 127.0.0.1 that refuses every connection for as long as this lives: a socket bound
/// to it that never listens. A server opened and closed again would free its port for another
/// test running at the same time to take.
class RefusingLoopbackPort {
public:
    RefusingLoopbackPort() { socket_ = BindLoopbackSocket(port_); }
    ~RefusingLoopbackPort() { ::close(socket_); }
    RefusingLoopbackPort(const RefusingLoopbackPort&) = delete;
    RefusingLoopbackPort& operator=(const RefusingLoopbackPort&) = delete;

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
