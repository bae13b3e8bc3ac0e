#pragma once
// A configured tournament server that answers nothing: the player is "me", and every fetch,
// attempt purchase and claim is dropped. Tests feed the model the replies they need.

#include <string>
#include <string_view>

#include "src/model/TournamentRequests.h"

namespace tournamenttest {

inline constexpr TournamentRequests kSilentServer{
    .serverConfigured = [] { return true; },
    .playerId = [] { return std::string("me"); },
    .fetch = [](bool, const DateTimeOffset&, TournamentRequests::Callback) {},
    .purchaseAttempt = [](std::string_view, TournamentRequests::Callback) {},
    .claimRewards = [](TournamentRequests::Callback) {},
};

}  // namespace tournamenttest
