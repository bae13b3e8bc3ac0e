/*
 * Supplies the fallback calls that Get() hands out until a table is installed.
 */
#include "src/model/TournamentRequests.h"

#include "src/foundation/ZVDebug.h"

namespace {

// Answers inside the call itself, so callers must set their in-flight flags before asking.
void Unanswered(const TournamentRequests::Callback& callback) {
    ZVDebug::LogWarning("[TournamentRequests] No server layer: the tournament call fails at once");
    if (callback) callback(ServerResponse(std::string(), 599, std::string(ServerResponse::kNoConnection), std::nullopt));
}

constexpr TournamentRequests kUnanswered{
    .serverConfigured = [] { return false; },
    .playerId = [] { return std::string(); },
    .fetch = [](bool, const DateTimeOffset&, TournamentRequests::Callback callback) { Unanswered(callback); },
    .purchaseAttempt = [](std::string_view, TournamentRequests::Callback callback) { Unanswered(callback); },
    .claimRewards = [](TournamentRequests::Callback callback) { Unanswered(callback); },
};

}  // namespace

// Chosen anew at each call, so an Install takes effect at once, and installing null brings the
// fallback back.
const TournamentRequests& TournamentRequests::Get() { return installed_ ? *installed_ : kUnanswered; }
