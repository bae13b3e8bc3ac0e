/*
 * Holds one tournament's state, times, attempts and leaderboard, and moves the state on by the
 * clock. SetState registers the next timed step with the scheduler, and TransitionTo, run by that
 * callback, goes back through SetState, which chains the steps. Rows are owned by entries_, while
 * ordered_ holds plain pointers to them in rank order. A row that is added or rewritten therefore
 * reaches its place in Leaderboard() and GetRank only after SortLeaderboard.
 */
#include "src/model/TournamentData.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ServerVarsModel.h"

namespace {

// Goes through a double count of minutes so that fractions survive: 1.5 becomes 90 seconds, not
// 60.
TimeSpan Minutes(float minutes) {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double, std::ratio<60>>(minutes));
}

}  // namespace

TournamentData::TournamentData(TournamentState state, int attemptsRemaining, int adAttemptsRemaining,
                               std::optional<DateTimeOffset> startTime, StateChanged onScheduledChange)
    : onScheduledChange_(std::move(onScheduledChange)) {
    SetStartTime(startTime);
    SetState(state);
    AttemptsRemaining = attemptsRemaining;
    AdAttemptsRemaining = adAttemptsRemaining;
}

// The registered callback captures a raw this, so it must be deregistered before the object goes
// away.
TournamentData::~TournamentData() { CancelTransition(); }

void TournamentData::SetStartTime(std::optional<DateTimeOffset> start) {
    startTime_ = start;
    // The duration is given in hours, so 48 becomes 2880 minutes. Without a start, startTime_
    // stays empty and only the end is counted from now.
    endTime_ = start.value_or(ZVTime::CurrentTimeUTC()) + Minutes(ServerVarsModel::TournamentDurationHours * 60);
}

DateTimeOffset TournamentData::EndTimeWithClientGracePeriod() const {
    return endTime_ + Minutes(ServerVarsModel::TournamentClientGracePeriodMinutes);
}

DateTimeOffset TournamentData::EndTimeWithServerGracePeriod() const {
    return endTime_ + Minutes(ServerVarsModel::TournamentServerGracePeriodMinutes);
}

void TournamentData::CancelTransition() {
    if (transitionTicket_ >= 0)
        if (SchedulerModel* scheduler = scheduler_.Get()) scheduler->DeregisterCallback(transitionTicket_);
    transitionTicket_ = -1;
    isStateTransitionActive_ = false;
}

void TournamentData::SetState(TournamentState state) {
    // Setting the current state again leaves its pending transition registered, so repeated calls
    // do not stack up callbacks.
    if (state == state_) return;
    CancelTransition();
    state_ = state;
    std::optional<DateTimeOffset> at;
    TournamentState next = state;
    if (state == TournamentState::Ongoing) {
        at = endTime_;
        next = TournamentState::Finalizing;
    } else if (state == TournamentState::Finalizing) {
        at = EndTimeWithServerGracePeriod();
        next = TournamentState::Finalized;
    }
    // States other than Ongoing and Finalizing leave the time empty and end the walk here.
    SchedulerModel* scheduler = at ? SchedulerModel::instance() : nullptr;
    if (!scheduler) return;
    // Must be set before registering: a callback run inside RegisterCallback is ignored by
    // TransitionTo while this flag is false.
    isStateTransitionActive_ = true;
    // A past time runs the transition inside RegisterCallback, which may schedule the next one:
    // the ticket is kept only while that transition is still the pending one.
    const int ticket = scheduler->RegisterCallback(*at, [this, state, next] { TransitionTo(state, next); });
    // Say Ongoing is entered after the end but within the server's grace period. The nested
    // SetState(Finalizing) has then stored its own ticket, and the state no longer matches, so
    // this outer ticket must not overwrite it. With the grace period over as well, the nested
    // calls reach Finalized, the flag is false and no ticket is kept.
    if (isStateTransitionActive_ && state_ == state) {
        transitionTicket_ = ticket;
        scheduler_ = engine::Handle<SchedulerModel>(scheduler);
    }
}

void TournamentData::TransitionTo(TournamentState from, TournamentState to) {
    // Drops a callback that arrives after a cancel or after the state has moved on.
    if (!isStateTransitionActive_ || state_ != from) return;
    // The ticket has already fired, so it is forgotten before SetState, whose CancelTransition
    // would otherwise deregister it. The listener comes last and finds the new state and its
    // schedule in place.
    isStateTransitionActive_ = false;
    transitionTicket_ = -1;
    SetState(to);
    if (onScheduledChange_) onScheduledChange_();
}

bool TournamentData::ParseAndUpdateLeaderboard(const engine::Value& serverLeaderboard) {
    const engine::Dictionary* rows = serverLeaderboard.TryGet<engine::Dictionary>();
    if (!rows) {
        ZVDebug::LogError("[TournamentData] The leaderboard is not an object; the board stays as it was");
        return false;
    }
    // Rows the reply does not name are kept; this merges and never removes.
    for (const auto& [playerId, value] : *rows)
        if (const engine::Dictionary* entry = value.TryGet<engine::Dictionary>()) ParseLeaderboardEntry(playerId, *entry);
    SortLeaderboard();
    return true;
}

TournamentLeaderboardEntryData* TournamentData::RowOf(const std::string& playerId) {
    auto found = entries_.find(playerId);
    if (found != entries_.end()) return found->second.get();
    // Only new ids are refused on a full board; the 500 players already on it can still be
    // updated.
    if (entries_.size() >= kMaxLeaderboardRows) {
        ZVDebug::LogError(fmt::format("[TournamentData] The leaderboard holds {} rows; player {} is not added",
                                      kMaxLeaderboardRows, playerId));
        return nullptr;
    }
    auto& row = entries_[playerId];
    row = std::make_unique<TournamentLeaderboardEntryData>();
    row->PlayerId = playerId;
    return row.get();
}

void TournamentData::ParseLeaderboardEntry(const std::string& playerId, const engine::Dictionary& entry) {
    using ZVTool::GetValueOrDefault;
    TournamentLeaderboardEntryData* row = RowOf(playerId);
    if (!row) return;
    // The reply overwrites the row even with a lower score. An entry without an update time gets
    // the maximum, which places it last among equal scores.
    row->Set(GetValueOrDefault<std::string>("username", entry, ""),
                       GetValueOrDefault<std::string>("avatar", entry, ""), GetValueOrDefault("score", entry, 0),
                       ZVTime::ParseDateTimeOffset("update_time", entry, DateTimeOffset::MaxValue()));
}

void TournamentData::SortLeaderboard() {
    ordered_.clear();
    ordered_.reserve(entries_.size());
    for (const auto& [id, entry] : entries_) ordered_.push_back(entry.get());
    // Player ids are unique, so the last comparison leaves no ties. Two scores of 50 made at 10:00
    // and 10:05 rank in that order, below a 60 made later than both.
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const auto* a, const auto* b) {
        if (a->PlayerScore != b->PlayerScore) return a->PlayerScore > b->PlayerScore;
        if (a->UpdateTime != b->UpdateTime) return a->UpdateTime < b->UpdateTime;
        return a->PlayerId < b->PlayerId;
    });
}

int TournamentData::GetRank(const std::string& playerId) const {
    for (size_t i = 0; i < ordered_.size(); ++i)
        if (ordered_[i]->PlayerId == playerId) return int(i);
    return -1;
}

int TournamentData::GetScore(const std::string& playerId) const {
    auto found = entries_.find(playerId);
    return found == entries_.end() ? 0 : found->second->PlayerScore;
}

bool TournamentData::UpdatePlayerScoreIfBetter(const std::string& playerId, const std::string& name,
                                               const std::string& icon, int score, const DateTimeOffset& now) {
    if (state_ == TournamentState::NotRegistered || state_ == TournamentState::Finalized) {
        ZVDebug::LogError("Failed to update the player score as it may only be updated during a tournament.");
        return false;
    }
    auto found = entries_.find(playerId);
    // An equal score is not an improvement: rewriting it would move UpdateTime later and could
    // cost the player a tie. A player without a row skips this test, so even a score of 0 adds
    // one.
    if (found != entries_.end() && found->second->PlayerScore >= score) return false;
    TournamentLeaderboardEntryData* row = RowOf(playerId);
    if (!row) return false;
    row->Set(name, icon, score, now);
    SortLeaderboard();
    return true;
}

bool TournamentData::UpdateAttemptsRemaining(int delta) {
    // With 2 remaining, a delta of -3 gives -1, which is logged and becomes 0, and the result is
    // true. With 0 remaining, -1 is logged too but returns false, as the count stays 0.
    int next = AttemptsRemaining + delta;
    if (next < 0) {
        ZVDebug::LogError(fmt::format("Trying to consume more attempts than available for the current tournament.  {} "
                                      "remain, trying to modify the value by {}.",
                                      AttemptsRemaining, delta));
        next = 0;
    }
    if (next == AttemptsRemaining) return false;
    AttemptsRemaining = next;
    return true;
}
