#pragma once
// A raw client of one developer server: a player's calls as bare HTTP, with his login's headers.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace testsupport {

struct Login {
    std::string id, token, code;
};

/// The JSON object of `text`; empty for anything else.
inline engine::Dictionary Parse(const std::string& text) {
    auto value = engine::Value::FromJson(text);
    return value && value.Value().IsDictionary() ? value.Value().AsDictionary() : engine::Dictionary{};
}

class ServerWire {
public:
    explicit ServerWire(int port) : http_("127.0.0.1", port) { http_.set_read_timeout(10, 0); }
    /// The status (-1 without a reply); the body into `data`. A null `body` posts none.
    int Send(const Login& who, const std::string& method, const std::string& path, const char* body = "{}",
             engine::Dictionary* data = nullptr) {
        httplib::Headers headers{{"player_id", who.id}, {"session_token", who.token}};
        auto reply = method == "GET" ? http_.Get(path.c_str(), headers)
                                     : http_.Post(path.c_str(), headers, body ? body : "", "application/json");
        if (!reply) return -1;
        if (data) *data = Parse(reply->body);
        return reply->status;
    }
    int Send(const Login& who, const std::string& method, const std::string& path, const std::string& body,
             engine::Dictionary* data = nullptr) {
        return Send(who, method, path, body.c_str(), data);
    }
    /// A new account's login.
    Login NewPlayer() {
        engine::Dictionary made;
        EXPECT_EQ(Send({}, "POST", "/account/create", "{}", &made), 200);
        auto text = [&](std::string_view key) {
            const engine::Value* value = made.Find(key);
            return value && value->IsString() ? value->AsString() : std::string();
        };
        return {text("player_id"), text("session_token"), text("code")};
    }

private:
    httplib::Client http_;
};

}  // namespace testsupport
