#pragma once
// The loopback HTTP server that the client tests talk to, and the fixture around it.
//
// Routes: /echo (every method) answers "echo:" + the body with an X-Method header;
// /status/N answers status N; /slow holds its reply until the server is released (or a
// few seconds pass); /sized/N and /chunked/N answer N bytes with and without a
// Content-Length; /redirect?to=URL redirects.

// The feature macros the system library was built with come from its pkg-config flags.
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine::test {

using namespace std::chrono_literals;

// Every wait in these tests gives up after this, so a fault fails a test instead of hanging it.
constexpr auto kWaitBound = 10s;
// How long /slow holds its reply when nobody releases it.
constexpr auto kSlowHold = 5s;

class LoopbackServer {
public:
    /// A request as the server received it.
    struct Seen {
        std::string method, path, body;
        httplib::Headers headers;
    };

    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        AddRoutes();
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server could not bind 127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() does nothing before the server runs, so wait for it.
        auto deadline = std::chrono::steady_clock::now() + kWaitBound;
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        Release();
        server_->stop();
        thread_.join();
    }

    int Port() const { return port_; }

    /// Lets every /slow handler, waiting or still to come, answer at once.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    /// Waits until `count` requests have reached a handler; false if they did not in time.
    bool WaitForRequests(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kWaitBound, [&] { return seen_.size() >= count; });
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    /// /slow handlers that have answered.
    int SlowAnswered() {
        std::lock_guard lock(mutex_);
        return slowAnswered_;
    }

private:
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.method, request.path, request.body, request.headers});
        changed_.notify_all();
    }

    void AddRoutes() {
        auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_header("X-Method", request.method);
            response.set_content("echo:" + request.body, "application/octet-stream");
        };
        server_->Get("/echo", echo);
        server_->Post("/echo", echo);
        server_->Put("/echo", echo);
        server_->Delete("/echo", echo);
        server_->Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.status = std::stoi(request.matches[1]);
            response.set_content("status " + std::string(request.matches[1]), "text/plain");
        });
        server_->Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, kSlowHold, [&] { return released_; });
            ++slowAnswered_;
            response.set_content("late", "text/plain");
        });
        server_->Get(R"(/sized/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content(std::string(std::stoul(request.matches[1]), 's'), "text/plain");
        });
        server_->Get(R"(/chunked/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            size_t size = std::stoul(request.matches[1]);
            response.set_chunked_content_provider("text/plain", [size](size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                std::string chunk(std::min<size_t>(100, size - offset), 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_->Get("/redirect", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_redirect(request.get_param_value("to"));
        });
    }

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;  // guards the four below
    std::condition_variable changed_;
    std::vector<Seen> seen_;
    bool released_ = false;
    int slowAnswered_ = 0;
};

/// How often a callback ran and the last reply it got.
struct Capture {
    int calls = 0;
    HttpResponse response;
    HttpClient::Callback Callback() {
        return [this](const HttpResponse& reply) {
            ++calls;
            response = reply;
        };
    }
};

inline HttpRequest Request(std::string url, HttpMethod method = HttpMethod::Get) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    return request;
}

/// Pumps `client` until `done` holds or the wait bound passes; returns `done()`.
inline bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    for (;;) {
        client.Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
}

class LoopbackTest : public ::testing::Test {
protected:
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.Port()) + path; }

    /// Sends one request through the fixture's client and pumps until its callback ran.
    HttpResponse Fetch(HttpRequest request) {
        Capture capture;
        client.Send(std::move(request), capture.Callback());
        EXPECT_TRUE(PumpUntil(client, [&] { return capture.calls > 0; })) << "no reply in time";
        EXPECT_EQ(capture.calls, 1);
        return capture.response;
    }

    LoopbackServer server;
    HttpClient client;  // after the server, so it goes first and closes its kept-alive connections
};

}  // namespace engine::test
