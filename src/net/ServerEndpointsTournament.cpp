// The tournament model's calls (src/model/TournamentRequests) go through the catalogue's
// tournament rows (ServerEndpointsModes.cpp).
#include "src/model/TournamentRequests.h"
#include "src/net/AccountModel.h"
#include "src/net/NetRegistrations.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerSettings.h"

namespace {
// The entries are captureless functions held in a constant with static storage, so the pointer
// given to Install stays valid for the whole run.
constexpr TournamentRequests kTournamentRequests{
    .serverConfigured = &ServerSettings::IsConfigured,
    .playerId =
        [] {
            const Account* account = AccountModel::CurrentUser();
            // Without a current account the id is empty text, so a caller needs no null check.
            return account ? account->PlayerID : std::string();
        },
    .fetch = &ServerAPI::Tournament::GetTournamentInfo,
    .purchaseAttempt = [](std::string_view word, TournamentRequests::Callback callback) {
        // The view may refer to text that ends with the caller, so it is copied into a string of
        // its own.
        ServerAPI::Tournament::PurchaseAttempt(std::string(word), std::move(callback));
    },
    .claimRewards = &ServerAPI::Tournament::ClaimRewards,
};
}  // namespace

void RegisterTournamentRequests() { TournamentRequests::Install(&kTournamentRequests); }
