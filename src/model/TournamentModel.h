#pragma once
// Everything the client knows about tournaments: the design tables, the current tournament
// (rebuilt from every tournament reply; nothing is saved) and the player's tier points and
// streak. The battle reads the current stage record and the player's best score from it, and
// hands back the reply of its score submission and its score.
//
// Polling: while in the menu, with a tournament waiting for players, the tournament server is
// asked for the metadata every TournamentClientPollingRateSeconds.first seconds; while a
// leaderboard panel is open (GetLeaderboardOnPoll), also while ongoing and finalizing, and with
// the leaderboard, every .second seconds. One poll is pending at most (SchedulerModel).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/Singleton.h"
#include "src/model/TournamentData.h"
#include "src/model/Item.h"
#include "src/model/TournamentDesign.h"

/// What a reward claim brought: the finished tournament's outcome, for the results panel.
struct TournamentClaimResult {
    int rank = -1;  ///< 0-based; -1 without a row
    int prevTier = 0, tier = 0;
    int prevPoints = 0, points = 0;
    int prevStreak = 0, streak = 0;
    int basePoints = 0, multiplier = 1;
    std::string bannerIconName;
    std::vector<Item> rewards, levelUpRewards;
};

class TournamentModel : public MonoSingleton<TournamentModel> {
public:
    /// The reply keys.
    struct TournamentParsingTags {
        static constexpr std::string_view TOURNAMENT_HISTORY = "tournament_history";
        static constexpr std::string_view TOURNAMENT = "tournament";
        static constexpr std::string_view POINTS = "tournament_points";
        static constexpr std::string_view STREAK = "win_lose_streak";
        static constexpr std::string_view DATE = "tournament_date";
        static constexpr std::string_view RANDOM_SEED = "random_seed";
        static constexpr std::string_view INDEX = "tournament_index";
        static constexpr std::string_view TIER = "tier";
        static constexpr std::string_view STATUS = "status";
        static constexpr std::string_view START_TIME = "start_time";
        static constexpr std::string_view LEADERBOARD_LAST_UPDATE_TIME = "leaderboard_last_update_time";
        static constexpr std::string_view ATTEMPTS = "attempts";
        static constexpr std::string_view ATTEMPTS_REMAINING = "attempts_remaining";
        static constexpr std::string_view ADS_REMAINING = "ads_remaining";
        static constexpr std::string_view LEADERBOARD = "leaderboard";
    };

    /// The battle parameter (true) of a tournament stage played as a practice, outside any
    /// tournament: its end submits nothing.
    static constexpr std::string_view PRACTICE_PARAMETER = "tournament_practice";

    /// Metadata of the tournament changed, or the current tournament appeared or vanished.
    engine::Event<> TournamentUpdated;
    /// Leaderboard rows changed.
    engine::Event<> LeaderboardUpdated;

    /// The design tables, read from the built-in documents on first use.
    const TournamentDesign& Design();
    /// Replaces the design tables (tests, and a developer battle's own documents).
    void SetDesign(TournamentDesign design);

    /// Turns one reply's data (the "tournament" object and "tournament_history") into the
    /// current tournament: a "tournament" without "status" means the player is in none.
    void ParseAndUpdateTournamentData(const engine::Dictionary& serverDataDict);
    /// Whether a reply's data speaks of the tournament at all (holds "tournament"): a failed or
    /// empty reply (a battle start without a server) must not wipe the current tournament.
    static bool IsTournamentReply(const engine::Dictionary* data) { return data && data->Contains(TournamentParsingTags::TOURNAMENT); }

    bool HasTournamentHistory = false;
    int Points = 0;
    int WinLossStreak = 0;
    std::string DateString;  ///< sent back as "tournament_date" with every score
    int RandomSeed = 0;
    /// The design record of the current index and tier; null when the design has none.
    const TournamentStageInfo* CurrentStageInfo() const { return stageInfo_; }
    /// Sets the stage record a battle plays without a server (a developer battle).
    void SetCurrentStageInfo(const TournamentStageInfo* stage) { stageInfo_ = stage; }
    TournamentData* CurrentTournamentData() const { return current_.get(); }
    DateTimeOffset LastMetaDataTimestamp = DateTimeOffset::MinValue();
    DateTimeOffset LastLeaderboardTimestamp = DateTimeOffset::MinValue();

    bool AreTournamentsUnlocked = false;
    bool IsTournamentAvailable() const { return AreTournamentsUnlocked && current_; }
    /// A tournament battle may start: a tournament is available, not registered yet, waiting or
    /// ongoing, with a free attempt left.
    static bool CanPlayAttempt();

    /// The best score of `playerId` in the current tournament; 0 without one.
    int GetCurrentPlayerScore(const std::string& playerId) const;
    /// After a tournament battle: the player's better score enters the board (LeaderboardUpdated).
    void UpdateCurrentPlayerScoreIfBetter(const std::string& playerId, const std::string& name,
                                          const std::string& icon, int score);
    /// A reward claim drops the record before its reply is parsed: no event.
    void DropCurrentTournament() { current_.reset(); }
    /// Adds `delta` to the free attempts (clamped at 0, logged); a change raises
    /// TournamentUpdated and re-evaluates polling.
    void UpdateAttemptsRemaining(int delta);

    // ---- the tournament server ----

    /// Re-evaluates polling: cancels the pending poll, then arms one when tournaments are
    /// unlocked, a tournament exists in a polled state and the game is loaded in the menu.
    void UpdatePollingState();
    bool GetLeaderboardOnPoll() const { return getLeaderboardOnPoll_; }
    /// The leaderboard panel sets it while it exists; a change re-evaluates polling at once.
    void SetLeaderboardOnPoll(bool value);
    /// Whether a poll is pending.
    bool IsPollingActive() const { return pollTicket_ >= 0; }
    /// When the pending poll falls due; MinValue without one.
    const DateTimeOffset& NextPollTime() const { return nextPollTime_; }

    /// POST "/tournament". A success is parsed, then `onSuccess`. A lost connection is logged
    /// and `onNoInternet` runs (polling stops until the next re-evaluation); any other failure
    /// restarts the game with the error panel.
    void FetchTournamentInfo(bool getLeaderboard, std::function<void()> onSuccess = {},
                             std::function<void()> onNoInternet = {});

    enum class PurchaseRefusal { None, Busy, NoTournament, NotEnoughCurrency, AdsNotShown };
    /// Buys one attempt. Refused, sending nothing, while another purchase is on its way (one
    /// per tap), without a tournament, for an ad (no ads in this build) and when the player
    /// holds less than TournamentAttemptPurchaseCost of the currency. `done(true)` after the
    /// reply's transaction and tournament are applied, `done(false)` after a failed reply.
    PurchaseRefusal PurchaseAttempt(TournamentAttemptPurchaseType type, std::function<void(bool)> done);
    /// The currency a tap on the battle button pays with: tokens when they reach the cost, else
    /// diamonds; none when both fall short.
    static std::optional<TournamentAttemptPurchaseType> AffordablePurchase(int diamonds, int attemptTokens);

    /// Claims the rewards of the finished tournament: only in Finalized, once (a claim on its
    /// way refuses another; the record is dropped by the success). False when refused.
    /// `done` gets the outcome, or none after a failed reply (nothing changed then).
    bool ClaimRewards(std::function<void(const std::optional<TournamentClaimResult>&)> done);

    // ---- the schedule ----

    /// The next daily reset after `start` that falls on one of `weekDays` (0 Monday ... 6
    /// Sunday); with no such day listed, the next reset (logged). At most a week is searched.
    static DateTimeOffset NextTournamentTime(const DateTimeOffset& start, const std::vector<int>& weekDays);
    /// 0 Monday ... 6 Sunday, of `time`'s own clock.
    static int DayOfWeek(const DateTimeOffset& time);
    TimeSpan TimeToNextTournament() const;

    /// The analytics keys of a tournament battle: the type word and the tier shown from 1;
    /// false without a current stage record.
    bool ProgressionKeys(std::string& area, std::string& stage) const;

    /// |newStreak|, but 1 below 2: what a claim's point change was multiplied by.
    static int StreakMultiplier(int newStreak);
    /// The point change before the streak multiplier, truncated toward zero.
    static int BasePoints(int oldPoints, int newPoints, int newStreak);

    /// With tournaments unlocked, a server and a login there, asks for the tournament. The
    /// start calls it again once a new login is made.
    void FetchOnceLoggedIn();
    /// Unlocks when the player's level has reached TournamentUnlockLevel since it was last
    /// checked (a server's variables may lower it), and raises TournamentUpdated either way, so
    /// that what shows the unlock level shows the one in force.
    void CheckUnlock();

protected:
    void Awake() override;

private:
    TournamentDesign& LoadedDesign();
    /// Unlocks at ServerVarsModel::TournamentUnlockLevel, now or at the level-up that reaches it;
    /// an unlocked player with a server and a login asks for the tournament.
    void SaveLoadedHandler();
    void Unlock();
    void FireTournamentUpdatedAndChangePolling();
    void PollCallForTournamentInfo();
    bool ShouldPoll() const;
    void ApplyClaim(const engine::Dictionary& data,
                    const std::function<void(const std::optional<TournamentClaimResult>&)>& done);

    std::unique_ptr<TournamentDesign> design_;
    const TournamentStageInfo* stageInfo_ = nullptr;
    std::unique_ptr<TournamentData> current_;
    engine::Subscription saveLoaded_, levelUp_, gameStateChanged_;
    bool getLeaderboardOnPoll_ = false;
    int pollTicket_ = -1;
    DateTimeOffset nextPollTime_ = DateTimeOffset::MinValue();
    engine::Handle<SchedulerModel> pollScheduler_;
    DateTimeOffset nextTournamentTime_ = DateTimeOffset::MaxValue();
    bool purchaseInFlight_ = false;
    bool claimInFlight_ = false;
};
