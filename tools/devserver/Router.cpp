#include "tools/devserver/Router.h"

#include "tools/devserver/Accounts.h"

namespace devserver {

std::optional<std::string> Request::Query(const std::string& key) const {
    auto it = query.find(key);
    if (it == query.end()) return std::nullopt;
    return it->second;
}

Reply Reply::Error(int status, int code, std::string message) {
    return {status, engine::Dictionary{{"_error", engine::Dictionary{{"identifier", code}, {"message", std::move(message)}}}}};
}

void Router::Add(std::string method, std::string pattern, Access access, Handler handler) {
    routes_.push_back({std::move(method), std::regex(pattern), access, std::move(handler)});
}

Reply Router::Dispatch(const std::string& method, const std::string& path,
                       const std::multimap<std::string, std::string>& headers,
                       const std::multimap<std::string, std::string>& query, const std::string& body) {
    std::lock_guard lock(mutex_);
    for (const Route& route : routes_) {
        std::smatch match;
        if (route.method != method || !std::regex_match(path, match, route.pattern)) continue;
        Request request;
        request.method = method;
        request.path = path;
        for (size_t i = 1; i < match.size(); ++i) request.params.push_back(match[i].str());
        request.query = query;
        if (!body.empty()) {
            // A call without a body may send JSON null.
            auto parsed = engine::Value::FromJson(body);
            const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
            if (!parsed || (!object && !parsed.Value().IsNull()))
                return Reply::Error(400, 400, "The body is not a JSON object");
            if (object) request.body = *object;
        }
        if (route.access == Access::Player) {
            request.player = accounts_.Authenticate(headers);
            if (!request.player) return Reply::Error(401, 401, "No login: unknown player or session");
        }
        return route.handler(request);
    }
    return Reply::Error(404, 404, "No such route: " + method + " " + path);
}

}  // namespace devserver
