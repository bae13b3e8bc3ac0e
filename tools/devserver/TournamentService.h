#pragma once
// The tournaments of the developer server, kept in its database: one bucket per round, which
// a player joins with "/tournament/start"; the round waits for players until
// `playersToStart` have joined, is ongoing for `duration` from then, finalizing for the server's
// grace period after, then finalized. Its states follow the server's clock (which a test sets).
// Each player of the round has free attempts, bought attempts and a best score; the leaderboard
// carries its last update time. A finalized round pays each player once by the rank band of the
// design documents ("TournamentLeaderboardRewards"), moves the tier points, the tier and the
// streak, and puts the player into the next round, not registered yet.
//
// A battle is a ticket: "/tournament/start" spends an attempt and opens the player's ticket of
// the round; "/tournament/submit_score" takes one score on an open ticket and closes it. A
// score is a whole number from 0 to the most the round's stages can score by the design.
//
// The server holds no inventory: the price of a bought attempt (the server variables' cost,
// never the request's) is reported as spent in the reply's transaction and the game refuses
// the purchase when the player is short.
//
// Error values ("_error"."identifier"): 9100 a malformed value, 9101 no attempt left, 9102 the
// round takes no scores now, 9103 a score for another round ("tournament_date"), 9104 nothing to
// claim (no finalized round), 9105 the round's rewards already claimed, 9106 a purchase type the
// server does not sell, 9107 a score without an open ticket; the game's own 13002 (not
// playable) for a start without an attempt left.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/devserver/Accounts.h"
#include "tools/devserver/GuildService.h"
#include "tools/devserver/PlayerStates.h"
#include "tools/devserver/Records.h"
#include "tools/devserver/Router.h"

namespace devserver {

/// The design the server pays by: what the game's built-in documents hold.
struct TournamentDesignTables {
    struct Band {
        int points = 0, minRank = 0, maxRank = 0;
        /// Server item word ("hard_currency") -> amount.
        std::vector<std::pair<std::string, int>> rewards;
    };
    struct TierSettings {
        int bucketSize = 0, maxWinStreakRank = 0, minLoseStreakRank = 0;  ///< 0-based ranks
    };
    /// Index -> tier -> bands.
    std::vector<std::vector<std::vector<Band>>> bands;
    /// Tier -> the lowest points of the tier.
    std::vector<int> tierMinPoints;
    std::vector<TierSettings> tierSettings;
    /// Index -> the highest score a battle of the index's stages can make.
    std::vector<int64_t> maxScore;

    /// Reads the documents from `folder` (the three tournament tables, "Tournaments" and
    /// "Enemies"); false with the first bad one named in `problem`.
    static bool Load(const std::filesystem::path& folder, TournamentDesignTables& into, std::string& problem);
};

struct TournamentRules {
    int playersToStart = 3;
    std::chrono::minutes duration = std::chrono::hours(8);
    std::chrono::minutes serverGrace = std::chrono::minutes(15);
    int freeAttempts = 1;
    int adAttempts = 1;
    int attemptCost = 5;
    int maxStreak = 5;
};

class TournamentService : public Service {
public:
    TournamentService(Accounts& accounts, PlayerStates& states, Clock clock, TournamentRules rules,
                      TournamentDesignTables design);
    void Register(Router& router) override;
    void Load(Database& database) override;
    void Save(Database& database) override;

    static constexpr int kMalformed = 9100, kNoAttempt = 13002, kClosed = 9102, kOtherRound = 9103,
                         kNothingToClaim = 9104, kAlreadyClaimed = 9105, kNotSold = 9106, kNoTicket = 9107;

    /// The round's state word at `now`.
    enum class Phase { Waiting, Ongoing, Finalizing, Finalized };
    static Phase PhaseAt(bool started, std::chrono::system_clock::time_point start,
                         std::chrono::system_clock::time_point now, const TournamentRules& rules);

private:
    struct Entry {
        int attempts = 0, adAttempts = 0;
        bool scored = false;
        int score = 0;
        std::chrono::system_clock::time_point updateTime;
        bool claimed = false;
        /// A battle begun (an attempt spent) whose score has not come yet.
        bool ticket = false;
    };
    struct Round {
        int number = 0;
        int index = 0;
        uint64_t seed = 0;
        bool started = false;
        std::chrono::system_clock::time_point start, lastUpdate;
        /// Player id -> entry.
        std::map<std::string, Entry> entries;
    };
    /// What the server keeps of a player between rounds.
    struct Standing {
        int points = 0, streak = 0;
        bool history = false;
        /// The round the player is in (joined, or told of as not registered yet).
        int round = -1;
    };

    Reply Info(Request& request);
    Reply Start(Request& request);
    Reply Submit(Request& request);
    Reply Purchase(Request& request);
    Reply Claim(Request& request);

    Standing& StandingOf(const Player& player);
    /// The round the player is in, or the newest round still open to join (made when none is).
    Round& RoundOf(const Player& player);
    /// Joins the player to `round` with the free attempts; the round starts once full.
    Entry& Join(Round& round, const Player& player);
    Phase PhaseOf(const Round& round) const;
    int TierOf(int points) const;
    /// Player ids of the round's scored entries in rank order.
    std::vector<std::string> Ranking(const Round& round) const;
    engine::Dictionary TournamentObject(const Player& player, bool withLeaderboard);
    engine::Dictionary Data(const Player& player, bool withLeaderboard);

    Accounts& accounts_;
    PlayerStates& states_;
    Clock clock_;
    TournamentRules rules_;
    TournamentDesignTables design_;
    std::vector<Round> rounds_;
    std::map<std::string, Standing> standings_;
    Records roundRecords_{"tournament_round"}, standingRecords_{"tournament_standing"};
};

}  // namespace devserver
