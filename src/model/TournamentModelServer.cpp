// TournamentModel's calls to the tournament server: polling, fetching, buying an attempt and
// claiming a finished tournament's rewards; and the schedule of the tournament days.
#include <chrono>
#include <cstdlib>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"

namespace {
using Tags = TournamentModel::TournamentParsingTags;
// Unanswered replies with the same code, so a fetch without a server layer takes the onNoInternet
// path instead of restarting the game.
constexpr int kNoConnection = 599;

// Goes through a double duration so that a fractional rate such as 2.5 keeps its half second, as
// far as TimeSpan can hold it.
TimeSpan Seconds(float seconds) {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}
}  // namespace

// ---- polling ---------------------------------------------------------------------------------

void TournamentModel::SetLeaderboardOnPoll(bool value) {
    if (value == getLeaderboardOnPoll_) return;
    getLeaderboardOnPoll_ = value;
    UpdatePollingState();
}

// Waiting is polled with or without the panel, Ongoing and Finalizing only with it; NotRegistered
// and Finalized are not polled, as nothing here returns true for them.
bool TournamentModel::ShouldPoll() const {
    if (!AreTournamentsUnlocked || !current_ || !GameSpine::isGameLoaded() || GameSpine::isGameQuitting() ||
        GameSpine::gameState() != GameState::Menu || !TournamentRequests::Get().serverConfigured())
        return false;
    const TournamentState state = current_->State();
    if (state == TournamentState::Waiting) return true;
    return getLeaderboardOnPoll_ && (state == TournamentState::Ongoing || state == TournamentState::Finalizing);
}

// Can be called as often as needed: the due time comes from the last stamp, not from now, so
// repeated calls do not push the poll back. With a stamp of 12:00:00 and a rate of 30 seconds, a
// call at 12:00:10 still arms 12:00:30.
void TournamentModel::UpdatePollingState() {
    // The ticket belongs to the scheduler that issued it, so it is handed back through the stored
    // handle, and dropped if that scheduler is gone.
    if (pollTicket_ >= 0)
        if (SchedulerModel* scheduler = pollScheduler_.Get()) scheduler->DeregisterCallback(pollTicket_);
    pollTicket_ = -1;
    nextPollTime_ = DateTimeOffset::MinValue();
    if (!ShouldPoll()) return;
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    const auto& rates = ServerVarsModel::TournamentClientPollingRateSeconds;
    const DateTimeOffset at = getLeaderboardOnPoll_ ? LastLeaderboardTimestamp + Seconds(rates.second)
                                                    : LastMetaDataTimestamp + Seconds(rates.first);
    pollScheduler_ = engine::Handle<SchedulerModel>(scheduler);
    nextPollTime_ = at;
    // A time already past sends the poll inside RegisterCallback: its ticket is then spent.
    pollTicket_ = 0;
    // The 0 set just before marks a poll as pending, so that PollCallForTournamentInfo passes its
    // ticket test if it runs inside this call.
    const int ticket = scheduler->RegisterCallback(at, [this] { PollCallForTournamentInfo(); });
    // Still 0 means the poll has not run yet. Otherwise it holds -1, or the ticket of a poll armed
    // during the fetch, and storing the spent one over it would be wrong.
    if (pollTicket_ == 0) pollTicket_ = ticket;
}

void TournamentModel::PollCallForTournamentInfo() {
    if (pollTicket_ < 0) return;
    // Cleared before fetching, so that the UpdatePollingState reached from the reply does not
    // deregister a ticket already used.
    pollTicket_ = -1;
    nextPollTime_ = DateTimeOffset::MinValue();
    FetchTournamentInfo(getLeaderboardOnPoll_);
}

void TournamentModel::FetchTournamentInfo(bool getLeaderboard, std::function<void()> onSuccess,
                                          std::function<void()> onNoInternet) {
    // Read before the stamps at the end are moved, so the server is told the time of the previous
    // leaderboard request or reply.
    const DateTimeOffset lastPoll = LastLeaderboardTimestamp;
    // The reply may come after the model is gone (the run torn down).
    TournamentRequests::Get().fetch(
        getLeaderboard, lastPoll,
        [self = engine::Handle<TournamentModel>(this), onSuccess = std::move(onSuccess),
         onNoInternet = std::move(onNoInternet)](const ServerResponse& reply) {
            TournamentModel* model = self.Get();
            if (!model) return;
            if (reply.IsSuccess()) {
                // Parsed before onSuccess, so the caller's function sees the new tournament and a
                // re-evaluated poll.
                model->ParseAndUpdateTournamentData(*reply.Data());
                if (onSuccess) onSuccess();
                return;
            }
            if (reply.StatusCode == kNoConnection) {
                ZVDebug::Log("FetchTournamentInfo failed as the network was unavailable.");
                if (onNoInternet) onNoInternet();
                return;
            }
            GameSpine::RestartGameWithPanel(reply.ErrorCode().errorVal, true);
        });
    // Stamped on sending, so that a re-evaluation while the reply is on its way counts a full
    // interval from now instead of polling again at once.
    LastMetaDataTimestamp = ZVTime::CurrentTimeUTC();
    if (getLeaderboard) LastLeaderboardTimestamp = LastMetaDataTimestamp;
}

// ---- attempts and rewards --------------------------------------------------------------------

std::optional<TournamentAttemptPurchaseType> TournamentModel::AffordablePurchase(int diamonds, int attemptTokens) {
    const int cost = ServerVarsModel::TournamentAttemptPurchaseCost;
    // Both currencies are held against the same cost. At a cost of 5, 20 diamonds and 5 tokens pay
    // with tokens; with 4 tokens they pay with diamonds.
    if (attemptTokens >= cost) return TournamentAttemptPurchaseType::TournamentAttemptTokens;
    if (diamonds >= cost) return TournamentAttemptPurchaseType::HardCurrency;
    return std::nullopt;
}

// Each refusal returns before the request, and `done` is not called for it: the return value is
// the only answer.
TournamentModel::PurchaseRefusal TournamentModel::PurchaseAttempt(TournamentAttemptPurchaseType type,
                                                                  std::function<void(bool)> done) {
    if (purchaseInFlight_) {
        ZVDebug::LogWarning("[TournamentModel] An attempt is already being bought; the second tap buys nothing");
        return PurchaseRefusal::Busy;
    }
    if (!IsTournamentAvailable()) return PurchaseRefusal::NoTournament;
    // The ad hooks never report a watched ad in this build.
    if (type == TournamentAttemptPurchaseType::Ad) return PurchaseRefusal::AdsNotShown;
    const PlayerModel* player = PlayerModel::instance();
    const int cost = ServerVarsModel::TournamentAttemptPurchaseCost;
    // Without a player the holding counts as 0, which a positive cost refuses.
    const int held = !player ? 0
                     : type == TournamentAttemptPurchaseType::TournamentAttemptTokens ? player->TournamentAttemptTokens()
                                                                                       : player->Diamond();
    if (held < cost) {
        ZVDebug::LogWarning("[TournamentModel] An attempt costs " + std::to_string(cost) + " of " +
                            std::string(GetServerStringFromPurchaseType(type)) + "; the player holds " +
                            std::to_string(held));
        return PurchaseRefusal::NotEnoughCurrency;
    }
    // Set before the call because the answer may come inside it, as Unanswered's does; set
    // afterwards, the flag would stay true and block later purchases.
    purchaseInFlight_ = true;
    TournamentRequests::Get().purchaseAttempt(
        GetServerStringFromPurchaseType(type),
        [self = engine::Handle<TournamentModel>(this), done = std::move(done)](const ServerResponse& reply) {
            TournamentModel* model = self.Get();
            if (!model) return;
            // Cleared before `done` runs, so `done` may start another purchase.
            model->purchaseInFlight_ = false;
            const bool ok = reply.IsSuccess();
            if (ok) {
                // The transaction goes first, so listeners to the tournament events raised by the
                // parse find the inventory already processed.
                if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
                    inventory->Process(*reply.Data(), ZVConst::SERVER_TRANSACTION, false);
                model->ParseAndUpdateTournamentData(*reply.Data());
            }
            if (done) done(ok);
        });
    // None says the request was sent, not that it succeeded; `done` may even have run by now.
    return PurchaseRefusal::None;
}

bool TournamentModel::ClaimRewards(std::function<void(const std::optional<TournamentClaimResult>&)> done) {
    if (claimInFlight_ || !current_ || current_->State() != TournamentState::Finalized) {
        ZVDebug::LogWarning("[TournamentModel] Rewards are claimed once, of a finalized tournament; nothing is sent");
        return false;
    }
    // Raised before sending for the same reason as purchaseInFlight_: an answer inside the call
    // must be able to clear it.
    claimInFlight_ = true;
    TournamentRequests::Get().claimRewards(
        [self = engine::Handle<TournamentModel>(this), done = std::move(done)](const ServerResponse& reply) {
            TournamentModel* model = self.Get();
            if (!model) return;
            model->claimInFlight_ = false;
            if (!reply.IsSuccess()) {
                // The record is left in place, still Finalized unless another reply changed it, so
                // the claim can be tried again.
                if (done) done(std::nullopt);
                return;
            }
            model->ApplyClaim(*reply.Data(), done);
        });
    return true;
}

void TournamentModel::ApplyClaim(const engine::Dictionary& data,
                                 const std::function<void(const std::optional<TournamentClaimResult>&)>& done) {
    using ZVTool::GetValueOrDefault;
    TournamentClaimResult result;
    if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
        std::tie(result.rewards, result.levelUpRewards) = inventory->ProcessAndGetAllRewards(data);
    const auto tournament = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::TOURNAMENT, data);
    result.points = GetValueOrDefault(Tags::POINTS, tournament, 0);
    result.tier = GetValueOrDefault(Tags::TIER, tournament, 0);
    result.streak = GetValueOrDefault(Tags::STREAK, tournament, 0);
    // The previous values come from the model itself and must be read before the parse below
    // overwrites them.
    result.prevPoints = Points;
    result.prevTier = stageInfo_ ? stageInfo_->TournamentTier : 0;
    result.prevStreak = WinLossStreak;
    // The rank is looked up in the old leaderboard, which goes away with DropCurrentTournament.
    result.rank = current_ ? current_->GetRank(TournamentRequests::Get().playerId()) : -1;
    result.multiplier = StreakMultiplier(result.streak);
    result.basePoints = BasePoints(result.prevPoints, result.points, result.streak);
    result.bannerIconName = stageInfo_ ? stageInfo_->IconId() : std::string();
    // The next tournament, when the reply carries one, starts as a new record.
    DropCurrentTournament();
    ParseAndUpdateTournamentData(data);
    if (done) done(result);
}

// ---- the schedule ----------------------------------------------------------------------------

int TournamentModel::DayOfWeek(const DateTimeOffset& time) {
    // Floor, unlike truncation, puts times before 1970 on their own day: noon on 31 December 1969
    // gives -1, and (-1 + 7 + 3) % 7 = 2, a Wednesday.
    const auto days = std::chrono::floor<std::chrono::days>(time.ClockTime()).time_since_epoch().count();
    // The first of January 1970 was a Thursday (3, counting from Monday).
    return int(((days % 7) + 7 + 3) % 7);
}

// If the next reset falls on a Thursday (3) and `weekDays` is {4, 6}, the first step matches
// nothing and the second returns Friday's reset. The order of the list does not matter.
DateTimeOffset TournamentModel::NextTournamentTime(const DateTimeOffset& start, const std::vector<int>& weekDays) {
    DateTimeOffset reset = ZVTime::GetNextDayReset(start);
    for (int step = 0; step < 7; ++step) {
        for (int day : weekDays)
            if (day == DayOfWeek(reset)) return reset;
        reset = ZVTime::GetNextDayReset(reset);
    }
    ZVDebug::LogError("[TournamentModel] TournamentWeekDays names no day from 0 to 6; the next tournament is taken as the next reset");
    // Worked out from `start` again, since `reset` has moved on through the whole search.
    return ZVTime::GetNextDayReset(start);
}

// Counts to the time fixed in SaveLoadedHandler, using the same ZVTime::CurrentTime clock rather
// than the UTC one of the polling stamps.
TimeSpan TournamentModel::TimeToNextTournament() const { return nextTournamentTime_ - ZVTime::CurrentTime(); }
