#pragma once
// The loopback server of the document and image tests: it answers the document check, serves
// stored files by path, and records what it was asked. The engine's client fetches from it
// during engine frames, which the fixture runs until a condition holds.

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"

namespace documenttest {

using namespace std::chrono_literals;
constexpr auto kWaitBound = 10s;

class DocumentServer {
public:
    DocumentServer() {
        server_.Post("/info_docs", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            requests_.push_back("POST " + request.path);
            checkBodies_.push_back(request.body);
            response.status = checkStatus_;
            response.set_content(checkReply_, "application/json");
        });
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            requests_.push_back("GET " + request.path);
            auto file = files_.find(request.path);
            if (file == files_.end()) {
                response.status = 404;
                return;
            }
            response.status = file->second.first;
            response.set_content(file->second.second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server could not bind 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + kWaitBound;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    }
    ~DocumentServer() {
        server_.stop();
        thread_.join();
    }

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void SetCheckReply(int status, std::string json) {
        std::lock_guard lock(mutex_);
        checkStatus_ = status;
        checkReply_ = std::move(json);
    }
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        files_[path] = {status, std::move(body)};
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> CheckBodies() {
        std::lock_guard lock(mutex_);
        return checkBodies_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;  // guards the members below
    int checkStatus_ = 200;
    std::string checkReply_ = "{}";
    std::map<std::string, std::pair<int, std::string>> files_;
    std::vector<std::string> requests_, checkBodies_;
};

/// Runs engine frames until `done` holds or the wait bound passes; returns `done()`.
template <class Done>
bool StepUntil(engine::Engine& engine, Done done) {
    auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace documenttest
