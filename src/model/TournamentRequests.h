#pragma once
// The tournament model's calls to the tournament server. The server layer (src/net) installs
// them from the composition's start-up; before that, and in a build without it, every call is
// answered at once with a 599 "Couldn't connect to server", so no caller is left hanging.

#include <string>
#include <string_view>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ServerResponse.h"

struct TournamentRequests {
    using Callback = ServerResponseCallback;

    /// A game server is configured: without one there are no rivals and no tournaments.
    bool (*serverConfigured)();
    /// The account's player id, the key of the player's own leaderboard row; empty without one.
    std::string (*playerId)();

    /// POST "/tournament": the tournament, with its leaderboard when asked.
    void (*fetch)(bool getLeaderboard, const DateTimeOffset& lastPollTime, Callback callback);
    /// `purchaseWord`: "ad", "tournament_attempt_tokens" or "hard_currency".
    void (*purchaseAttempt)(std::string_view purchaseWord, Callback callback);
    void (*claimRewards)(Callback callback);

    /// The installed calls, or the ones that answer at once with a failure.
    static const TournamentRequests& Get();
    static void Install(const TournamentRequests* requests) { installed_ = requests; }

private:
    static inline const TournamentRequests* installed_ = nullptr;
};
