#pragma once
// The developer server's routes. Each service registers its routes here (Service::Register)
// before the server starts; a request runs under the router's one lock, so the services keep
// their state in plain containers.
//
// A route that needs a player is answered only for a caller whose "player_id" and
// "session_token" headers name a known login; the player is that login, never an id in the
// body.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace devserver {

struct Player;
class Accounts;

/// One request as a handler sees it.
struct Request {
    std::string method;
    std::string path;
    /// The groups of the route's pattern, percent-decoded.
    std::vector<std::string> params;
    std::multimap<std::string, std::string> query;
    /// The JSON body when it is an object; empty otherwise (a GET has none).
    engine::Dictionary body;
    /// The caller's login; set for every route that needs one.
    Player* player = nullptr;

    std::optional<std::string> Query(const std::string& key) const;
};

/// A reply: the status and the JSON object sent.
struct Reply {
    int status = 200;
    engine::Dictionary body;

    static Reply Ok(engine::Dictionary body = {}) { return {200, std::move(body)}; }
    /// {"_error": {"identifier": code, "message": text}} with `status`.
    static Reply Error(int status, int code, std::string message);
};

using Handler = std::function<Reply(Request&)>;

class Router {
public:
    explicit Router(Accounts& accounts) : accounts_(accounts) {}

    enum class Access { Anyone, Player };
    /// `pattern` is matched whole against the path; its groups become Request::params.
    void Add(std::string method, std::string pattern, Access access, Handler handler);

    /// Answers one request: the route's reply, 404 for an unknown route, 400 for a body that is
    /// not a JSON object, 401 for a route that needs a login the headers do not carry.
    Reply Dispatch(const std::string& method, const std::string& path,
                   const std::multimap<std::string, std::string>& headers,
                   const std::multimap<std::string, std::string>& query, const std::string& body);

    /// Holds the lock the requests run under, for a caller that reads or changes the services'
    /// state from outside a request (a test, the developer's console).
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Access access;
        Handler handler;
    };
    Accounts& accounts_;
    std::vector<Route> routes_;
    std::mutex mutex_;
};

/// A set of routes with the state behind them.
class Service {
public:
    virtual ~Service() = default;
    virtual void Register(Router& router) = 0;
};

}  // namespace devserver
