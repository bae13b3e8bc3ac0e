#pragma once
// The running tournament as the server last described it.
//
// This build holds only what a battle start hands it: the server's tournament object. The
// stage record of a tournament index and tier, the leaderboards, the timestamps and the
// polling of the tournament server are missing. // waits: TournamentModel::GetTournamentStageInfo

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"

class TournamentModel : public MonoSingleton<TournamentModel> {
public:
    /// The server's view of the player's current tournament.
    struct CurrentTournament {
        std::string Status;
        int TournamentPoints = 0;
        int WinLoseStreak = 0;
        std::string TournamentDate;
        int RandomSeed = 0;
        int TournamentIndex = 0;
        int Tier = 0;
    };

    /// Raised after every ParseAndUpdateTournamentData.
    engine::Event<> TournamentUpdated;

    /// Reads the reply's "tournament" object (empty when missing) and "tournament_history".
    /// A tournament object without "status" clears the current tournament; otherwise its
    /// points, streak, date, seed, index and tier (0 when missing) become current.
    void ParseAndUpdateTournamentData(const engine::Dictionary& serverDataDict);

    /// The current tournament, or null when the server reported none.
    const CurrentTournament* Current() const { return current_ ? &*current_ : nullptr; }
    const engine::List& TournamentHistory() const { return history_; }

private:
    std::optional<CurrentTournament> current_;
    engine::List history_;
};
