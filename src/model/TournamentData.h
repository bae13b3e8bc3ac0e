#pragma once
// The tournament the player is in, as the tournament server last described it: its state, its
// attempts, its times and its leaderboard. Owned by TournamentModel; nothing of it is saved.
//
// The state walks Ongoing -> Finalizing -> Finalized by the clock: entering Ongoing schedules
// Finalizing at EndTime, entering Finalizing schedules Finalized at the end with the server's
// grace period (SchedulerModel). A reply that brings another state overrides the walk.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "engine/scene/Object.h"
#include "src/foundation/SchedulerModel.h"
#include "src/model/TournamentState.h"

/// One row of the leaderboard, keyed by the server's player id.
struct TournamentLeaderboardEntryData {
    std::string PlayerId;
    std::string PlayerName;  ///< shown as plain text, never as markup
    std::string PlayerIcon;
    int PlayerScore = 0;
    DateTimeOffset UpdateTime;

    void Set(std::string name, std::string icon, int score, const DateTimeOffset& updateTime) {
        PlayerName = std::move(name);
        PlayerIcon = std::move(icon);
        PlayerScore = score;
        UpdateTime = updateTime;
    }
};

class TournamentData {
public:
    /// A leaderboard keeps at most this many rows: a bucket is far smaller, and a reply that
    /// names more is cut there (logged) rather than held and sorted whole.
    static constexpr size_t kMaxLeaderboardRows = 500;

    /// Called after a scheduled transition has changed the state (TournamentUpdated and the
    /// polling follow in the model).
    using StateChanged = std::function<void()>;

    /// Start first (it fixes the end times), then the state (which may schedule a transition),
    /// then the attempts.
    TournamentData(TournamentState state, int attemptsRemaining, int adAttemptsRemaining,
                   std::optional<DateTimeOffset> startTime, StateChanged onScheduledChange = {});
    ~TournamentData();
    TournamentData(const TournamentData&) = delete;
    TournamentData& operator=(const TournamentData&) = delete;

    int AttemptsRemaining = 0;
    int AdAttemptsRemaining = 0;
    DateTimeOffset LeaderboardLastUpdateTime = DateTimeOffset::MinValue();

    const std::optional<DateTimeOffset>& StartTime() const { return startTime_; }
    /// Sets the start; the end is it (or now, without one) plus the tournament's duration.
    void SetStartTime(std::optional<DateTimeOffset> start);
    const DateTimeOffset& EndTime() const { return endTime_; }
    DateTimeOffset EndTimeWithClientGracePeriod() const;
    DateTimeOffset EndTimeWithServerGracePeriod() const;

    TournamentState State() const { return state_; }
    /// A different state cancels the pending transition and schedules the next one.
    void SetState(TournamentState state);

    /// Merges every entry object (members that are not objects are skipped), then sorts once.
    /// Returns false, changing nothing, for a value that is not an object.
    bool ParseAndUpdateLeaderboard(const engine::Value& serverLeaderboard);
    /// Updates the player's row in place, or adds one (up to kMaxLeaderboardRows).
    void ParseLeaderboardEntry(const std::string& playerId, const engine::Dictionary& entry);
    /// Score descending, then earlier update first, then player id.
    void SortLeaderboard();
    const std::vector<TournamentLeaderboardEntryData*>& Leaderboard() const { return ordered_; }

    /// The 0-based rank of `playerId`; -1 without a row.
    int GetRank(const std::string& playerId) const;
    /// The row's score; 0 without a row.
    int GetScore(const std::string& playerId) const;
    /// Writes a better score of the player (name and icon given) at `now` and sorts. Returns
    /// whether the board changed; outside Waiting, Ongoing and Finalizing it logs and refuses.
    bool UpdatePlayerScoreIfBetter(const std::string& playerId, const std::string& name, const std::string& icon,
                                   int score, const DateTimeOffset& now);
    /// Adds `delta`, clamped at 0 (logged). Returns whether the count changed.
    bool UpdateAttemptsRemaining(int delta);

private:
    void TransitionTo(TournamentState from, TournamentState to);
    void CancelTransition();
    /// The player's row, added when missing; null once the board is full.
    TournamentLeaderboardEntryData* RowOf(const std::string& playerId);

    std::optional<DateTimeOffset> startTime_;
    DateTimeOffset endTime_;
    TournamentState state_ = TournamentState::NotRegistered;
    int transitionTicket_ = -1;
    /// The scheduler of the pending transition: a tournament dropped while the game is torn
    /// down cancels through it and never makes a scheduler anew.
    engine::Handle<SchedulerModel> scheduler_;
    bool isStateTransitionActive_ = false;
    StateChanged onScheduledChange_;
    std::map<std::string, std::unique_ptr<TournamentLeaderboardEntryData>> entries_;
    std::vector<TournamentLeaderboardEntryData*> ordered_;
};
