#include "src/model/TournamentModel.h"

#include "src/foundation/DictionaryReaders.h"

void TournamentModel::ParseAndUpdateTournamentData(const engine::Dictionary& serverDataDict) {
    using ZVTool::GetValueOrDefault;
    auto tournament = ZVTool::GetValueOrEmpty<engine::Dictionary>("tournament", serverDataDict);
    history_ = ZVTool::GetValueOrEmpty<engine::List>("tournament_history", serverDataDict);
    if (!tournament.Contains("status")) {
        current_.reset();
    } else {
        current_ = CurrentTournament{GetValueOrDefault<std::string>("status", tournament, ""),
                                     GetValueOrDefault("tournament_points", tournament, 0),
                                     GetValueOrDefault("win_lose_streak", tournament, 0),
                                     GetValueOrDefault<std::string>("tournament_date", tournament, ""),
                                     GetValueOrDefault("random_seed", tournament, 0),
                                     GetValueOrDefault("tournament_index", tournament, 0),
                                     GetValueOrDefault("tier", tournament, 0)};
    }
    // The tournament server is not polled. // waits: TournamentModel::GetLeaderboardOnPoll
    TournamentUpdated.Invoke();
}
