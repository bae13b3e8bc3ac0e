#include "src/net/OfflineBackend.h"

#include <optional>

#include "engine/routine/RoutineScheduler.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/ModelRules.h"
#include "src/net/ServerAPI.h"
#include "src/rules/Rulebook.h"

namespace {

// The answer is made in the frame its reply is delivered, not when the call is made: a rule
// that records what it sold (the store's ledger) and the reply that charges and grants it then
// change the state in one frame, so the save at its end holds both or neither.
engine::Routine Deliver(ServerResponseCallback callback, std::string url, HttpVerb method,
                        std::optional<engine::Dictionary> data, engine::Value parcel) {
    co_await engine::WaitFrames(1);
    ServerResponse reply = OfflineBackend::Answer(url, method, data ? &*data : nullptr, std::move(parcel));
    if (reply.IsSuccess())
        ZVDebug::Log("[OfflineBackend] " + reply.ToString());
    else
        ZVDebug::LogError("[OfflineBackend] " + reply.ToString());
    callback(reply);
}

}  // namespace

ServerResponse OfflineBackend::Answer(const std::string& url, HttpVerb method, const engine::Dictionary* data,
                                      engine::Value parcel) {
    const std::string root = ServerAPI::GetRootServerUrl(BackendService::Api);
    std::string_view path = url;
    if (path.starts_with(root)) path.remove_prefix(root.size());
    auto reply = [&](RuleReply answer) {
        return ServerResponse(url, answer.status, answer.status == 200 ? "OK" : "Refused offline",
                              std::move(answer.data), std::move(parcel));
    };
    // The rulebook first, on the state captured from the models; the client applies the reply's
    // transaction to them as it applies a server's, and makes the change of the sections the
    // rule replaces from the reply too (the upgraded heroes, a reset counter), so the new state
    // is not kept here, but for the records only the offline game keeps (its ledgers).
    if (Rulebook::Find(Rulebook::Rules(), method, path))
        if (std::optional<RuleAnswer> answer = Rulebook::Answer(ModelRules::Capture(), ModelRules(), method, path, data)) {
            ModelRules::Keep(answer->state);
            return reply(std::move(answer->reply));
        }
    RuleReply refusal = Rulebook::Refusal(NEEDS_SERVER, NEEDS_SERVER, "NeedsServer");
    return ServerResponse(url, NEEDS_SERVER, ZVTool::GetEnumString(method) + " " + std::string(path) +
                                                 " needs a server; none is configured",
                          std::move(refusal.data), std::move(parcel));
}

void OfflineBackend::Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>&,
                          HttpVerb method, const engine::Dictionary* data, engine::Value parcel) {
    std::optional<engine::Dictionary> body = data ? std::optional<engine::Dictionary>(*data) : std::nullopt;
    if (!callback) {
        // Nobody hears the reply: what the call asks is done now, as a server would do it.
        Answer(url, method, body ? &*body : nullptr, std::move(parcel));
        return;
    }
    engine::RoutineScheduler::Current().Start(Deliver(std::move(callback), url, method, std::move(body), std::move(parcel)));
}
