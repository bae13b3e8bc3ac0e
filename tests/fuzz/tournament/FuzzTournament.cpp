// The tournament reply readers: a body read as JSON and handed to the tournament model twice, as
// a first reply (which makes the current tournament) and as a later one (which merges its
// leaderboard), then the score of the player entering the board. The board stays bounded and
// in rank order whatever the reply holds. Then the same body as the reply of a bought attempt
// and of a claim of a finalized tournament's rewards: whatever it holds, each is read once and
// the claim leaves no finalized tournament to claim again.

#include <optional>
#include <string>

#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

/// The body every tournament call is answered with, at once.
const engine::Dictionary* answer = nullptr;

void Answer(const TournamentRequests::Callback& callback) {
    callback(ServerResponse(std::string(), 200, "OK", answer ? std::optional(*answer) : std::nullopt));
}

constexpr TournamentRequests kAnswered{
    .serverConfigured = [] { return false; },
    .playerId = [] { return std::string("fuzz-player"); },
    .fetch = [](bool, const DateTimeOffset&, TournamentRequests::Callback callback) { Answer(callback); },
    .purchaseAttempt = [](std::string_view, TournamentRequests::Callback callback) { Answer(callback); },
    .claimRewards = [](TournamentRequests::Callback callback) { Answer(callback); },
};

engine::Dictionary Finalized() { return engine::Dictionary{{"tournament", engine::Dictionary{{"status", "finalized"}}}}; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    TournamentRequests::Install(&kAnswered);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::Dictionary> reply = fuzzsupport::ReplyBody(data, size);
    if (!reply) return 0;
    TournamentModel* tournaments = TournamentModel::instance();
    tournaments->ParseAndUpdateTournamentData(*reply);
    tournaments->ParseAndUpdateTournamentData(*reply);
    tournaments->UpdateCurrentPlayerScoreIfBetter("fuzz-player", "Fuzz", "icon", 10);
    if (const TournamentData* current = tournaments->CurrentTournamentData()) {
        const auto& board = current->Leaderboard();
        fuzzsupport::Promise(board.size() <= TournamentData::kMaxLeaderboardRows, "the board is bounded");
        for (size_t i = 1; i < board.size(); ++i)
            fuzzsupport::Promise(board[i - 1]->PlayerScore >= board[i]->PlayerScore, "the board is in rank order");
    }

    answer = &*reply;
    tournaments->AreTournamentsUnlocked = true;
    tournaments->DropCurrentTournament();
    tournaments->ParseAndUpdateTournamentData(Finalized());
    int claims = 0;
    bool paid = false;
    tournaments->ClaimRewards([&](const std::optional<TournamentClaimResult>& result) {
        ++claims;
        paid = result.has_value();
    });
    fuzzsupport::Promise(claims == 1, "a claim's reply is read once");
    const TournamentData* next = tournaments->CurrentTournamentData();
    fuzzsupport::Promise(!paid || !next || next->State() != TournamentState::Finalized || reply->Contains("tournament"),
                         "a paid claim without a next tournament leaves none to claim");

    tournaments->DropCurrentTournament();
    tournaments->ParseAndUpdateTournamentData(*reply);
    if (PlayerModel* player = PlayerModel::instance())
        player->AddDiamonds(ServerVarsModel::TournamentAttemptPurchaseCost);
    int purchases = 0;
    tournaments->PurchaseAttempt(TournamentAttemptPurchaseType::HardCurrency, [&](bool) { ++purchases; });
    fuzzsupport::Promise(purchases <= 1, "a purchase's reply is read once");
    answer = nullptr;
    tournaments->DropCurrentTournament();
    return 0;
}
