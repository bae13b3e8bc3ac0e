/*
 * Carries a call from an endpoint method to the transport and its reply back to the caller.
 * CallEndpoint wraps the callback in Route, then either hands the call to the backend or appends
 * it to a queue whose head is the call being sent. GetNextCall sends that head, OnQueuedReply
 * decides between retrying, finishing and giving up, and Complete removes it and starts the next.
 * The head stays in the queue through its retries, which is what keeps later calls waiting. The
 * table at the end gives the models function pointers into this layer.
 */
#include "src/net/ServerAPI.h"

#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/GameModel.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ModelRequests.h"
#include "src/net/AccountModel.h"
#include "src/net/AnalyticsController.h"
#include "src/net/OfflineBackend.h"
#include "src/foundation/SensitiveData.h"
#include "src/net/ServerBackend.h"
#include "src/net/NotServedFallback.h"
#include "src/net/ServerSession.h"
#include "src/net/ServerSettings.h"
#include "src/net/NetRegistrations.h"

namespace {
// Stored as the account's sync hash when a reply handler throws, since the handler may have
// stopped halfway through its changes.
constexpr const char* kInvalidHash = "invalid_hash";

// The device type as the server reads it: the enumeration name in lower case.
std::string DeviceTypeName() {
    std::string name = ZVTool::GetEnumString(GameModel::deviceType);
    // The cast matters: std::tolower is undefined for a negative char.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

// One call of the queue: what to send, how to answer, and when its retrying ends.
struct ServerAPI::QueuedCall {
    std::string url;
    HttpVerb method;
    // An own copy of the body, because the caller's dictionary need not outlive the call to
    // QueueEndpoint while this one may wait or be sent several times.
    std::optional<engine::Dictionary> data;
    engine::Value parcel;
    Callback route;
    bool forceRestartOnNoInternet;
    BackendService service;
    // Empty until the first attempt, so time spent waiting behind other calls does not count
    // against the retry window.
    std::optional<engine::UtcTime> expiry;
};

// ---- the transport -------------------------------------------------------------------------

void ServerAPI::ChangeProvider(std::shared_ptr<IBackend> newBackend) { Transport().backend = std::move(newBackend); }

IBackend& ServerAPI::CurrentBackend() {
    // The choice is made once and then kept: a later change of ServerSettings has no effect here
    // until ChangeProvider installs another backend or null.
    if (!Transport().backend) {
        // What a configured server does not serve is answered as without one.
        if (ServerSettings::IsConfigured())
            ChangeProvider(std::make_shared<NotServedFallback>(std::make_shared<ServerBackend>()));
        else
            ChangeProvider(std::make_shared<OfflineBackend>());
    }
    return *Transport().backend;
}

std::string ServerAPI::GetRootServerUrl(BackendService backendService) {
    switch (backendService) {
        case BackendService::Api:
        case BackendService::Chat:
        case BackendService::Tournament: return ServerSettings::Root();
    }
    // Reached only by a value outside the three cases above, such as an enumerator added without
    // its own case.
    ZVDebug::LogError("Unknown backend service: " + ZVTool::GetEnumString(backendService) +
                      ", defaulting to the api server url");
    return ServerSettings::Root();
}

ServerHeaders ServerAPI::GetHeaders(const ServerHeaders*) {
    ServerHeaders headers{{"device_type", DeviceTypeName()}, {"version", GameModel::appVersion}};
    // Before an account exists the list has three headers, with one it has seven. The values are
    // read at this moment, so the queue calls this again for each attempt.
    if (const Account* account = AccountModel::CurrentUser()) {
        headers.push_back({"player_id", account->PlayerID});
        headers.push_back({"session_token", account->SessionToken});
        headers.push_back({"sync_hash", account->SyncHash});
        headers.push_back({"language", ZVTool::GetEnumString(TextLocalization::CurrentLanguage())});
    }
    headers.push_back({"infodoc_build_number", InfoDocBuildNumber().value_or(std::string())});
    return headers;
}

// ---- calls ---------------------------------------------------------------------------------

ServerAPI::Callback ServerAPI::Route(Callback callback) {
    // Wraps a callback so that an exception from it ends here and is logged. Complete relies on
    // this: it still has to ask for the save after the route returns. A null callback is allowed,
    // and the listeners then still get the reply.
    return [callback = std::move(callback)](const ServerResponse& reply) {
        // The event guards each listener itself (a throwing listener is reported there).
        OnServerResponse().Invoke(reply);
        if (!callback) return;
        try {
            callback(reply);
        } catch (const std::exception& error) {
            // Only a loaded game has its sync hash invalidated and its input blocker reset;
            // earlier the exception is just logged.
            if (GameSpine::isGameLoaded()) {
                AccountModel::UpdateSyncHash(kInvalidHash);
                ScreenBlocker::Reset();
            }
            engine::Log::Exception(std::string("A server reply handler threw: ") + error.what(), "ServerAPI");
        } catch (...) {
            if (GameSpine::isGameLoaded()) {
                AccountModel::UpdateSyncHash(kInvalidHash);
                ScreenBlocker::Reset();
            }
            engine::Log::Exception("A server reply handler threw an unknown exception", "ServerAPI");
        }
    };
}

void ServerAPI::CallEndpoint(Callback callback, const std::string& endpoint, HttpVerb method,
                             const engine::Dictionary* data, engine::Value parcel, BackendService backendService,
                             Delivery delivery) {
    const bool useQueue = delivery != Delivery::Direct;
    const std::string url = GetRootServerUrl(backendService) + endpoint;
    ZVDebug::Log("[ServerAPI] " + ZVTool::GetEnumString(method) + " " + SensitiveData::ForLog(endpoint) + " to " +
                 ZVTool::GetEnumString(backendService) + (useQueue ? " queued" : " sent") + "; body " +
                 (data ? SensitiveData::ForLogJson(engine::Value(*data)) : "null"));
    Callback route = Route(std::move(callback));
    if (useQueue) {
        // Only Delivery::Queued sets the restart flag. QueuedNoRestart is retried in the same way,
        // but its caller receives the last failure.
        QueueEndpoint(std::move(route), url, method, data, std::move(parcel), delivery == Delivery::Queued,
                      backendService);
        return;
    }
    // A direct call neither waits for the queue nor holds it up, so it can overtake calls queued
    // earlier. A network failure goes straight to the route, with no retry.
    CurrentBackend().Call(std::move(route), url, GetHeaders(), method, data, std::move(parcel));
}

void ServerAPI::DummyResponse(const engine::Dictionary* responseData, const Callback& callback, engine::Value sender) {
    if (!callback) return;
    callback(ServerResponse(std::string(), 200, std::string(),
                            responseData ? std::optional<engine::Dictionary>(*responseData) : std::nullopt,
                            std::move(sender)));
}

void ServerAPI::CallDataDogCrashReporting(const std::string& condition, const std::string& message) {
    engine::Dictionary body{{"condition", condition},
                            {"message", message},
                            {"client_device_type", DeviceTypeName()},
                            {"client_version", GameModel::appVersion},
                            {"build_env", ZVTool::GetEnumString(GameModel::buildEnv)}};
    // The body is a local, so the pointer to it is valid only until Call returns.
    CurrentBackend().Call(nullptr, std::string(ZVConst::CRASH_LOG_URL), std::nullopt, HttpVerb::POST, &body, {});
}

// ---- the queue -----------------------------------------------------------------------------

void ServerAPI::QueueEndpoint(Callback callback, const std::string& url, HttpVerb method,
                              const engine::Dictionary* data, engine::Value parcel, bool forceRestartOnNoInternet,
                              BackendService service) {
    // The callback is stored as given and later called without a null check, so it must hold a
    // function; the result of Route always does.
    ServerAPI* api = instance();
    if (!api) return;  // quitting: nothing is sent any more
    api->callQueue_.push_back(std::make_shared<QueuedCall>(
        QueuedCall{url, method, data ? std::optional<engine::Dictionary>(*data) : std::nullopt, std::move(parcel),
                   std::move(callback), forceRestartOnNoInternet, service, std::nullopt}));
    // A size of 1 means that nothing was waiting or in flight, so no reply is due that would start
    // this call. With any other size, Complete reaches it in its turn.
    if (api->callQueue_.size() == 1) api->GetNextCall();
}

void ServerAPI::GetNextCall() {
    if (callQueue_.empty()) return;
    std::shared_ptr<QueuedCall> call = callQueue_.front();
    // Set on the first attempt and kept through the retries, so that all attempts share one window
    // of RETRY_TIME_MAX seconds.
    if (!call->expiry)
        call->expiry = engine::Time::Current().UtcNow() +
                       std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(RETRY_TIME_MAX));
    CurrentBackend().Call(
        [weak = std::weak_ptr<QueuedCall>(call)](const ServerResponse& reply) {
            // The callback holds the call weakly, so a dropped call is not kept alive by a late
            // reply. The comparison with the head also covers a call that still exists but has
            // left the queue.
            std::shared_ptr<QueuedCall> live = weak.lock();
            ServerAPI* api = instance();
            // A call dropped by ClearCallQueue or a restart is answered by no one.
            if (!live || !api || api->callQueue_.empty() || api->callQueue_.front() != live) return;
            api->OnQueuedReply(live, reply);
        },
        call->url, GetHeaders(), call->method, call->data ? &*call->data : nullptr, call->parcel);
}

void ServerAPI::OnQueuedReply(const std::shared_ptr<QueuedCall>& call, const ServerResponse& reply) {
    // Any other status finishes the call, server errors included; only an unreachable network is
    // retried here.
    if (reply.StatusCode != ZVConst::STATUS_CODE_NETWORK_UNAVAILABLE) {
        Complete(call, reply);
        return;
    }
    // The window is checked when a reply arrives, not when an attempt starts. With the first
    // attempt at 0 s, a 599 at 29 s still leads to another attempt at 32 s, and a 599 to that one
    // gives up.
    if (engine::Time::Current().UtcNow() < *call->expiry) {
        // The call stays at the head meanwhile. The timer looks up the instance again because it
        // may be gone by then, and GetNextCall does nothing if the queue was emptied.
        ZVTool::ScheduleCallback(RETRY_TIME, [] {
            if (ServerAPI* api = instance()) api->GetNextCall();
        });
        return;
    }
    if (call->forceRestartOnNoInternet) {
        ZVDebug::LogWarning("[ServerAPI] " + SensitiveData::ForLog(call->url) + " stayed unreachable for " +
                            std::to_string(int(RETRY_TIME_MAX)) + " s: restarting behind NO_INTERNET");
        // The panel goes up first, so that no caller's answer to its failure can cover it.
        auto dropped = std::exchange(callQueue_, {});
        GameSpine::RestartGameWithPanel("NO_INTERNET", "NO_INTERNET_DESC", true);
        AnswerDropped(std::move(dropped), &reply);
        return;
    }
    Complete(call, reply);
}

void ServerAPI::Complete(const std::shared_ptr<QueuedCall>& call, const ServerResponse& reply) {
    // `call` must be the head, which GetNextCall's callback has checked. It is removed before its
    // handler runs: otherwise a call queued by the handler would find the size at 2 and not be
    // started.
    callQueue_.pop_front();
    // Decided before the route runs. If the handler queues a call into an empty queue,
    // QueueEndpoint starts it at once; testing afterwards would schedule that same call a second
    // time.
    if (!callQueue_.empty())
        ZVTool::ScheduleCallback(TIME_BETWEEN_CALLS, [] {
            if (ServerAPI* api = instance()) api->GetNextCall();
        });
    call->route(reply);
    // A save held while calls waited is made once the last reply is in.
    if (callQueue_.empty()) GameSave::RequestSave();
}

void ServerAPI::ClearCallQueue() {
    ServerAPI* api = instance();
    if (!api || api->callQueue_.empty()) return;
    // The queue is emptied before any caller is answered, so a call that a handler queues in
    // response goes into the fresh queue and is not dropped with the old ones.
    AnswerDropped(std::exchange(api->callQueue_, {}), nullptr);
    // The dropped calls held the save no longer: what was held is made at the frame's end.
    GameSave::RequestSave();
}

void ServerAPI::AnswerDropped(std::deque<std::shared_ptr<QueuedCall>> dropped, const ServerResponse* headReply) {
    // The deque is taken by value, so handlers may change the live queue during this loop, and
    // each call lives until it has been answered.
    for (const std::shared_ptr<QueuedCall>& call : dropped) {
        const bool isHead = headReply && call == dropped.front();
        call->route(isHead ? *headReply
                           : ServerResponse(call->url, ZVConst::STATUS_CODE_NETWORK_UNAVAILABLE,
                                            std::string(kDroppedCall), engine::Dictionary(), call->parcel));
    }
}

size_t ServerAPI::GetQueueCount() {
    ServerAPI* api = instance();
    return api ? api->callQueue_.size() : 0;
}

// ---- retrying on server errors -------------------------------------------------------------

void ServerAPI::CallWithRetry(std::function<void(Callback)> serverRequest, std::set<int> retryErrorCodes,
                              Callback onComplete, int retries, double waitTime, double initialWaitTime) {
    // The state shared by all attempts of one request. `request` is invoked once per attempt, so
    // it must be repeatable.
    struct Retry {
        std::function<void(Callback)> request;
        std::set<int> codes;
        Callback onComplete;
        int remaining;
        double waitTime;
    };
    auto retry = std::make_shared<Retry>(
        Retry{std::move(serverRequest), std::move(retryErrorCodes), std::move(onComplete), retries, waitTime});
    auto attempt = std::make_shared<std::function<void(double)>>();
    *attempt = [retry, weakAttempt = std::weak_ptr<std::function<void(double)>>(attempt)](double wait) {
        // The stored function refers to itself weakly, since a strong reference would be a cycle
        // that never frees it. The pending timer and the reply callback hold the strong one, which
        // keeps it alive exactly while an attempt is outstanding.
        ZVTool::ScheduleCallback(wait, [retry, attempt = weakAttempt.lock()] {
            retry->request([retry, attempt](const ServerResponse& reply) {
                // A success, an error value outside the set or a spent count ends the retrying.
                // With `retries` at 2, a request that keeps failing with a listed code is sent
                // three times, and the third reply goes to `onComplete`.
                if (retry->remaining > 0 && reply.HasError() && retry->codes.contains(reply.ErrorCode().errorVal)) {
                    --retry->remaining;
                    (*attempt)(retry->waitTime);
                    return;
                }
                if (retry->onComplete) retry->onComplete(reply);
            });
        });
    };
    (*attempt)(initialWaitTime);
}

void ServerAPI::CallWithRetry(std::function<void(Callback)> serverRequest, int retryErrorCode, Callback onComplete,
                              int retries, double waitTime, double initialWaitTime) {
    CallWithRetry(std::move(serverRequest), std::set<int>{retryErrorCode}, std::move(onComplete), retries, waitTime,
                  initialWaitTime);
}

namespace {
// The models sit beside the server layer and send their calls through this.
constexpr ModelRequests kModelRequests{
    .craftRune = &ServerAPI::CraftRune,
    .getAllRunes = &ServerAPI::GetAllRunes,
    .rankUpHero = &ServerAPI::RankUpHero,
    .upgradeHeroSkill = &ServerAPI::UpgradeHeroSkill,
    .usePotionsOnHero = &ServerAPI::UsePotionsOnHero,
    .upgradeTeam = &ServerAPI::UpgradeTeam,
    .buyEnergy = &ServerAPI::Energy::EnergyBoost::BuyEnergy,
    .collectFreeEnergy = &ServerAPI::Energy::FreeEnergy::CollectFreeEnergy,
    .collectFreeTimeStones = &ServerAPI::Energy::FreeTimeStone::CollectFreeTimeStones,
    .buyTimeStones = &ServerAPI::Energy::TimeStoneBoost::BuyTimeStones,
    .buyEventEnergy = &ServerAPI::EventEnergy::BuyEventEnergy,
    .collectEventFreeEnergy = &ServerAPI::EventEnergy::FreeEnergy::CollectFreeEnergy,
    .getStoreList = &ServerAPI::Store::StoreList,
    .claimDailyLoginReward = &ServerAPI::Store::ClaimDailyLoginReward,
    .syncPlayer = &ServerAPI::Player::Sync,
    .getSeasonalRewards = &ServerAPI::SeasonalRewards::GetStatus,
    .onServerResponse = &ServerAPI::OnServerResponse,
    .diamondsSpent =
        [](int amount) {
            // Without an analytics controller the event is dropped silently; the same holds for
            // the two hooks below.
            if (auto* analytics = AnalyticsController::instance()) {
                engine::Dictionary args{{std::string("value"), amount}};
                analytics->LogCampaignEvent(AnalyticEvent::DiamondSpent, &args);
            }
        },
    .firstGameCompleted =
        [] {
            if (auto* analytics = AnalyticsController::instance())
                analytics->LogUniqueCampaignEvent(AnalyticEvent::FirstGameComplete);
        },
    .campaignAreaCompleted =
        [](int area) {
            // Areas count from 1, so area 3 gives Area1Complete + 2. This needs the enumerators of
            // the areas to be consecutive and in order.
            if (auto* analytics = AnalyticsController::instance())
                analytics->LogUniqueCampaignEvent(AnalyticEvent(int(AnalyticEvent::Area1Complete) + area - 1));
        },
    .starUpHero = &ServerAPI::StarUpHero,
    .equipHero = &ServerAPI::EquipHero,
    .updateTeams = &ServerAPI::TeamCalls::UpdateTeam,
    .afterStartSync = &ServerSession::WhenSynced,
};
}  // namespace

void RegisterModelRequests() {
    // The table has static storage, so the installed pointer stays valid for the whole run.
    ModelRequests::Install(&kModelRequests);
}
