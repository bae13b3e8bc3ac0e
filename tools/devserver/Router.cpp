/*
 * Takes a request from its path to its reply: Dispatch splits the path, finds the route, parses
 * the body, checks the login and hands the handler to RunLocked, which wraps it in a transaction.
 * Routes and kept services are added beforehand, as Dispatch walks the routes without the lock.
 * The mutex is not recursive, so a handler must not call Run, Dispatch or LoadAll.
 */
#include "tools/devserver/Router.h"

#include <cctype>
#include <cstdio>

#include "tools/devserver/Accounts.h"
#include "tools/devserver/Database.h"

namespace devserver {

namespace {

/// The segments between the slashes of a path; empty segments are kept, so that "/a//b" and
/// "/a/" fit no route of plain segments.
std::vector<std::string_view> Segments(std::string_view path) {
    // The views point into the caller's path, which must outlive them. "/guild/42" gives "guild"
    // and "42"; "/" gives one empty segment, so the result is never empty.
    std::vector<std::string_view> segments;
    if (path.starts_with('/')) path.remove_prefix(1);
    for (size_t from = 0;;) {
        const size_t slash = path.find('/', from);
        segments.push_back(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    return segments;
}

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 may be.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<std::string> Request::Query(const std::string& key) const {
    // For a key given more than once, find may return any of its values. A key with an empty value
    // is still found, unlike an absent one.
    auto it = query.find(key);
    if (it == query.end()) return std::nullopt;
    return it->second;
}

Reply Reply::Error(int status, int code, std::string message) {
    return {status, engine::Dictionary{{"_error", engine::Dictionary{{"identifier", code}, {"message", std::move(message)}}}}};
}

void Router::Add(std::string method, std::string pattern, Access access, Handler handler) {
    std::vector<std::string> segments;
    // Split by the same function as the request's path, so both count segments alike; copied into
    // strings because the views would dangle once the pattern is gone.
    for (std::string_view segment : Segments(pattern)) segments.emplace_back(segment);
    routes_.push_back({std::move(method), std::move(segments), access, std::move(handler)});
}

// Fills the parameters from left to right: "/guild/{}/kick" against "/guild/42/kick" gives one,
// "42". Plain segments are compared with regard to case.
std::optional<std::vector<std::string>> Router::Match(const Route& route, const std::vector<std::string_view>& path) {
    if (route.segments.size() != path.size()) return std::nullopt;
    std::vector<std::string> params;
    for (size_t i = 0; i < path.size(); ++i) {
        if (route.segments[i] == "{}") {
            if (path[i].empty()) return std::nullopt;
            params.emplace_back(path[i]);
        } else if (route.segments[i] != path[i]) {
            return std::nullopt;
        }
    }
    return params;
}

void Router::LoadAll() {
    std::lock_guard lock(mutex_);
    // A service that cannot load throws through to the caller here, unlike in RunLocked, which
    // logs it.
    for (Service* service : kept_) service->Load(database_);
}

Reply Router::Run(const std::function<Reply()>& work) {
    std::lock_guard lock(mutex_);
    return RunLocked(work);
}

// The caller must hold mutex_. The reply's status decides the outcome, so a handler may change its
// service's memory first and still refuse with 400 or more.
Reply Router::RunLocked(const std::function<Reply()>& work) {
    try {
        Transaction transaction(database_);
        Reply reply = work();
        if (reply.status < 400) {
            // Every kept service saves, not only the route's own, since a handler may have changed
            // others, such as the player states. A Save that throws ends in the catch below,
            // before the commit.
            for (Service* service : kept_) service->Save(database_);
            transaction.Commit();
            return reply;
        }
        // The reload drops what the handler changed in memory.
        transaction.Rollback();
        // Must follow the rollback, or the services would read back the rows being undone. If a
        // load throws here, the handler's reply is lost and the caller gets the 500.
        for (Service* service : kept_) service->Load(database_);
        return reply;
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "brackenfall-devserver: a request failed and was rolled back: %s\n", failed.what());
    }
    try {
        // The transaction object is already destroyed by the unwinding, so this reload runs
        // outside it. It has its own try so that a second failure still ends in a reply.
        for (Service* service : kept_) service->Load(database_);
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "brackenfall-devserver: reloading after a rollback failed: %s\n", failed.what());
    }
    return Reply::Error(500, 500, "The server failed; nothing of the request was kept");
}

Reply Router::Dispatch(const std::string& method, const std::string& path,
                       const std::multimap<std::string, std::string>& headers,
                       const std::multimap<std::string, std::string>& query, const std::string& body,
                       const std::string& address) {
    if (path.size() > kMaxPath) return Reply::Error(414, 414, "The path is too long");
    const std::vector<std::string_view> segments = Segments(path);
    // The first fitting route in the order of Add wins, so a plain segment must be added before a
    // "{}" in the same place. A path known only under another method falls through to the 404.
    for (const Route& route : routes_) {
        if (route.method != method) continue;
        std::optional<std::vector<std::string>> params = Match(route, segments);
        if (!params) continue;
        Request request;
        request.method = method;
        request.path = path;
        request.params = std::move(*params);
        request.query = query;
        request.address = address;
        if (!body.empty()) {
            // A call without a body may send JSON null.
            auto parsed = engine::Value::FromJson(body);
            const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
            // JSON null passes and leaves the body empty, while a list such as [1] or a bare
            // number is refused. This comes before the login check, so a malformed body gets 400
            // even without a login.
            if (!parsed || (!object && !parsed.Value().IsNull()))
                return Reply::Error(400, 400, "The body is not a JSON object");
            if (object) request.body = *object;
        }
        std::multimap<std::string, std::string> named;
        // Authenticate gets lower-case names, whatever case the client sent.
        for (const auto& [name, value] : headers) named.emplace(Lower(name), value);
        // One lock spans the login and the handler, so no other request can change the player in
        // between. That is why RunLocked is called below: Run would lock the mutex a second time.
        std::lock_guard lock(mutex_);
        if (route.access != Access::Anyone) {
            request.player = accounts_.Authenticate(named);
            if (!request.player && route.access == Access::PlayerElseNotServed) return NotServed(method, path);
            if (!request.player) return Reply::Error(401, 401, "No login: unknown player or session");
        }
        return RunLocked([&] { return route.handler(request); });
    }
    return NotServed(method, path);
}

// Also the answer to a missing login on a PlayerElseNotServed route, which the caller therefore
// cannot tell from an unknown one. The message quotes at most 200 characters of a path that may
// have 2048.
Reply Router::NotServed(const std::string& method, const std::string& path) {
    // The game answers what this server does not serve by its own rules, as without a server,
    // when the refusal is named so.
    return {404, engine::Dictionary{{"_error", engine::Dictionary{{"identifier", 404},
                                                                  {"name", "NotServed"},
                                                                  {"message", "No such route: " + method + " " +
                                                                                  path.substr(0, 200)}}}}};
}

}  // namespace devserver
