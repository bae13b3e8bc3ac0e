// The tournament reply reader: a body read as JSON and handed to the tournament model twice, as
// a first reply (which makes the current tournament) and as a later one (which merges its
// leaderboard), then the score of the player entering the board. The board stays bounded and
// in rank order whatever the reply holds.

#include <optional>
#include <string>

#include "src/model/TournamentModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto body = engine::Value::FromJson(fuzzsupport::Text(data, size));
    if (!body || !body.Value().IsDictionary()) return 0;
    const engine::Dictionary& reply = body.Value().AsDictionary();
    TournamentModel* tournaments = TournamentModel::instance();
    tournaments->ParseAndUpdateTournamentData(reply);
    tournaments->ParseAndUpdateTournamentData(reply);
    tournaments->UpdateCurrentPlayerScoreIfBetter("fuzz-player", "Fuzz", "icon", 10);
    if (const TournamentData* current = tournaments->CurrentTournamentData()) {
        const auto& board = current->Leaderboard();
        fuzzsupport::Promise(board.size() <= TournamentData::kMaxLeaderboardRows, "the board is bounded");
        for (size_t i = 1; i < board.size(); ++i)
            fuzzsupport::Promise(board[i - 1]->PlayerScore >= board[i]->PlayerScore, "the board is in rank order");
    }
    tournaments->DropCurrentTournament();
    return 0;
}
