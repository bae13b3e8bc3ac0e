#pragma once
// The guild's calls to the game server (the API server's guild rows, the chat server's chat and
// rune rows). The server layer (src/net) installs them from the composition's start-up; until
// then, and in a build without it, every call is answered at once with a 599 "Couldn't connect
// to server", so no caller waits.
//
// Codes, player codes and region words are percent-encoded by the server layer and checked by
// the caller (GuildController) before they are sent.

#include <cstdint>
#include <optional>
#include <string>

#include "src/foundation/ServerResponse.h"

struct GuildRequests {
    using Callback = ServerResponseCallback;

    /// A game server is configured: without one there are no other players and no guilds.
    bool (*serverConfigured)();
    /// The player's public code (the account's support code): the "code" of the player's own
    /// member entry and the sender code of the player's chat lines; empty without an account.
    std::string (*supportCode)();

    void (*create)(std::optional<int> diamondBackup, const std::string& name, const std::string& description,
                   const std::optional<std::string>& passcode, const std::optional<std::string>& region,
                   const std::string& iconID, int joinStageRequirement, double autoKickDays, Callback callback);
    void (*configure)(const std::string& description, const std::optional<std::string>& passcode,
                      const std::optional<std::string>& region, const std::string& iconID, int joinStageRequirement,
                      double autoKickDays, Callback callback);
    void (*join)(const std::string& guildCode, const std::string& passcode, Callback callback);
    void (*myGuild)(Callback callback);
    /// No region: the unfiltered list.
    void (*search)(const std::optional<std::string>& region, Callback callback);
    void (*info)(const std::string& guildCode, Callback callback);
    void (*kick)(const std::string& playerCode, Callback callback);
    void (*promote)(const std::string& playerCode, int roleFrom, int roleTo, Callback callback);
    void (*demote)(const std::string& playerCode, int roleFrom, int roleTo, Callback callback);
    void (*leave)(Callback callback);
    /// The guilds' ranking (GuildLeaderboard).
    void (*leaderboard)(Callback callback);

    void (*getChatMessages)(int64_t lastSeenMessageId, Callback callback);
    void (*postChatMessage)(const std::string& message, int64_t lastSeenMessageId, Callback callback);

    void (*createRuneRequest)(const std::string& runeId, int amount, Callback callback);
    /// `donationId` names the batch, so that a resend of a batch the server already counted is
    /// not counted again.
    void (*donateRunes)(const std::string& requestID, const std::string& requesterCode, int amount,
                        const std::string& donationId, Callback callback);
    void (*getAllRuneRequests)(Callback callback);
    void (*getMyDonatedRunes)(Callback callback);

    /// The installed calls, or the ones that answer at once with a failure.
    static const GuildRequests& Get();
    static void Install(const GuildRequests* requests) { installed_ = requests; }

private:
    static inline const GuildRequests* installed_ = nullptr;
};
