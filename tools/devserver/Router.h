#pragma once
// The developer server's routes. Each service registers its routes here (Service::Register)
// before the server starts; a request runs under the router's one lock, so the services keep
// their state in plain containers, and inside one database transaction: a reply below 400
// saves every service's changes and commits them together; an error reply or a throw rolls
// back and reloads every service from the database, so that nothing of it stays in memory.
//
// A route's pattern is matched segment by segment: "{}" takes one non-empty segment, which
// becomes a parameter; anything else must be equal. Header names are matched in any case.
//
// A route that needs a player is answered only for a caller whose "player_id" and
// "session_token" headers name a known login; the player is that login, never an id in the
// body.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace devserver {

struct Player;
class Accounts;
class Database;
class Router;

using Clock = std::function<std::chrono::system_clock::time_point()>;

/// One request as a handler sees it.
struct Request {
    std::string method;
    std::string path;
    /// The segments the route's "{}" took.
    std::vector<std::string> params;
    /// The client's network address.
    std::string address;
    std::multimap<std::string, std::string> query;
    /// The JSON body when it is an object; empty otherwise (a GET has none).
    engine::Dictionary body;
    /// The caller's login; set for every route that needs one.
    Player* player = nullptr;

    std::optional<std::string> Query(const std::string& key) const;
};

/// A set of routes with the state behind them, which it keeps in the database.
class Service {
public:
    virtual ~Service() = default;
    virtual void Register(Router& router) = 0;
    /// Reads the service's state from the database: at the start and after a rollback.
    virtual void Load(Database&) {}
    /// Writes what changed since the last load or save, inside the request's transaction.
    virtual void Save(Database&) {}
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
    /// A longer path is refused (414) before any route is looked at.
    static constexpr size_t kMaxPath = 2048;

    Router(Accounts& accounts, Database& database) : accounts_(accounts), database_(database) {}

    /// Player: a call without a login is refused (401). PlayerElseNotServed: one without a login
    /// is answered as an unknown route, so the game answers it by its own rules (the player's
    /// own game before the account is made).
    enum class Access { Anyone, Player, PlayerElseNotServed };
    /// `pattern` is a path of segments, "{}" for a parameter segment.
    void Add(std::string method, std::string pattern, Access access, Handler handler);
    /// A service whose state the transactions save and reload; in the order of the calls.
    void Keep(Service& service) { kept_.push_back(&service); }
    /// Loads every kept service from the database.
    void LoadAll();

    /// Answers one request: the route's reply, 404 named "NotServed" for an unknown route (the game then answers it by its own rules), 414 for a path too
    /// long, 400 for a body that is not a JSON object, 401 for a route that needs a login the
    /// headers do not carry, 500 (rolled back) when the handler throws.
    Reply Dispatch(const std::string& method, const std::string& path,
                   const std::multimap<std::string, std::string>& headers,
                   const std::multimap<std::string, std::string>& query, const std::string& body,
                   const std::string& address = {});

    /// Runs `work` as a request runs: under the lock, in a transaction that commits when the
    /// reply is below 400 and rolls back otherwise; for callers outside a request (a test,
    /// the developer's console).
    Reply Run(const std::function<Reply()>& work);

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        Access access;
        Handler handler;
    };
    /// The route's parameters when `path`'s segments fit its pattern.
    static std::optional<std::vector<std::string>> Match(const Route& route, const std::vector<std::string_view>& path);
    /// 404 named "NotServed".
    static Reply NotServed(const std::string& method, const std::string& path);
    Reply RunLocked(const std::function<Reply()>& work);

    Accounts& accounts_;
    Database& database_;
    std::vector<Route> routes_;
    std::vector<Service*> kept_;
    std::mutex mutex_;
};

}  // namespace devserver
