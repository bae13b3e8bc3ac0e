#include "src/net/ServerSession.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerSettings.h"

namespace ServerSession {
namespace {

// The asking for an account: it lasts the engine's run, through the game's restarts.
struct Asking {
    int failures = 0;               // failed attempts in a row
    engine::RoutineHandle retry;    // the wait before the next attempt
    bool toldUnreachable = false;
    std::function<void()> ready;
};
Asking& State() { return engine::RunState::Current().Get<Asking>(); }

// Whether this start's sync has answered, and what waits for it.
struct StartSync {
    bool answered = false;
    std::vector<std::function<void()>> waiting;
};
StartSync& Synced() { return engine::RunState::Current().Get<StartSync>(); }

void Ask();

void Answered(const ServerResponse& reply) {
    Asking& asking = State();
    const engine::Dictionary* data = reply.Data();
    const bool complete = data && !ZVTool::GetValueOrDefault<std::string>("player_id", *data, "").empty() &&
                          !ZVTool::GetValueOrDefault<std::string>("session_token", *data, "").empty();
    if (!reply.IsSuccess() || !complete) {
        ++asking.failures;
        const double wait = RetryDelay(asking.failures);
        if (!asking.toldUnreachable) {
            asking.toldUnreachable = true;
            ZVDebug::LogError("[ServerSession] The server " + ServerSettings::Root() +
                              " cannot be reached or made no account (error " +
                              std::to_string(reply.ErrorCode().errorVal) +
                              "): the game plays without a login and asks again, less and less often");
        }
        // A restart stops the wait's routine; the next start asks again then.
        if (!engine::RoutineScheduler::Current().IsRunning(asking.retry))
            asking.retry = ZVTool::ScheduleCallback(wait, [] { Ask(); });
        return;
    }
    if (asking.failures > 0) ZVDebug::Log("[ServerSession] The server answered after " +
                                          std::to_string(asking.failures) + " failed attempts");
    const Account* account = AccountModel::CurrentUser();
    if (account && !account->PlayerID.empty() && !account->SessionToken.empty()) return;  // a late duplicate
    std::function<void()> ready = std::move(asking.ready);
    asking = {};
    AccountModel::CreateAccount(data);
    GameSave::RequestSave();
    if (ready) ready();
}

void Ask() {
    // A server no longer configured, or a login that came otherwise, ends the asking.
    const Account* account = AccountModel::CurrentUser();
    if (!ServerSettings::IsConfigured() || (account && !account->PlayerID.empty() && !account->SessionToken.empty())) {
        State() = {};
        return;
    }
    ServerAPI::Player::CreateAccount(0, &Answered);
}

}  // namespace

double RetryDelay(int failures) {
    const int doublings = std::clamp(failures - 1, 0, 30);
    return std::min(RETRY_CAP, FIRST_RETRY * std::ldexp(1.0, doublings));
}

void Start(std::function<void()> ready) {
    Synced() = {};
    const Account* account = AccountModel::CurrentUser();
    if (account && !account->PlayerID.empty() && !account->SessionToken.empty()) {
        if (ready) ready();
        return;
    }
    Asking& asking = State();
    asking.ready = std::move(ready);
    // A wait under way keeps its time: a restart does not hurry the next attempt.
    if (engine::RoutineScheduler::Current().IsRunning(asking.retry)) return;
    Ask();
}

void WhenSynced(std::function<void()> action) {
    if (!action) return;
    StartSync& sync = Synced();
    if (!ServerSettings::IsConfigured() || sync.answered) {
        action();
        return;
    }
    sync.waiting.push_back(std::move(action));
}

void SyncAnswered() {
    StartSync& sync = Synced();
    sync.answered = true;
    // An action may ask for another: that one runs at once, the flag being set.
    std::vector<std::function<void()>> waiting = std::exchange(sync.waiting, {});
    // A restart answers the dropped sync: its models ask nothing more, the next start waits anew.
    if (GameSpine::isGameQuitting()) return;
    for (std::function<void()>& action : waiting) action();
}

}  // namespace ServerSession
