#pragma once
// The guild actions against the API server. Each sends one request (GuildRequests), turns the
// reply into Guild and GuildMember records, updates GuildModel and hands the result to the
// callback, which gets the reply's error code. A failed reply leaves the model as it was (but
// for error 9000, the player was removed from the guild). Nothing is retried here.
//
// Guild codes and player codes are checked before they are sent (GuildCodeIsSendable): a
// refused one is answered at once with error 400 and nothing goes out.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/ZVErrorCode.h"
#include "src/model/guild/Guild.h"
#include "src/model/guild/GuildLeaderboard.h"

class ServerResponse;

/// The actions keep no state of their own: the guild is GuildModel's.
class GuildController {
public:
    using GuildCallback = std::function<void(const ZVErrorCode&, std::shared_ptr<Guild>)>;
    using MemberCallback = std::function<void(const ZVErrorCode&, std::optional<GuildMember>)>;
    using SearchCallback = std::function<void(const ZVErrorCode&, std::vector<std::shared_ptr<Guild>>)>;
    using ErrorCallback = std::function<void(const ZVErrorCode&)>;
    using LeaderboardCallback = std::function<void(const ZVErrorCode&, GuildLeaderboard)>;

    /// The error value of a reply to a player no longer in the guild.
    static constexpr int kRemovedFromGuild = 9000;
    /// The error value of a code refused before sending.
    static constexpr int kBadRequest = 400;

    static void GuildJoin(const std::string& guildCode, const std::string& passcode, GuildCallback callback = nullptr);
    /// The refresh: a success stores the reply's guild (none clears it as a plain leave); 9000
    /// clears it as a kick without calling back; other failures change nothing and do not call
    /// back.
    static void GetCurrentGuild(GuildCallback callback = nullptr);
    /// Applies the reply's "transaction" first, then stores the guild. The passcode and the
    /// region may be none ("ANY" goes out as none).
    static void GuildCreate(std::optional<int> diamondBackup, const std::string& name, const std::string& description,
                            const std::optional<std::string>& passcode, const std::string& region,
                            const std::string& iconID, int joinStageRequirement, double autoKickTime,
                            GuildCallback callback = nullptr);
    /// Sends the settings (not the name) when the name passes Guild::ValidateSettings; returns
    /// whether it did. A refused name sends nothing and never calls back.
    static bool GuildUpdateSettings(const std::string& name, const std::string& description,
                                    const std::optional<std::string>& passcode, const std::string& region,
                                    const std::string& iconID, int joinStageRequirement, double autoKickTime,
                                    GuildCallback callback = nullptr);
    /// "ANY" asks for the unfiltered list. A failed reply gives an empty list.
    static void GuildSearch(const std::string& region, SearchCallback callback = nullptr);
    /// Looks a guild up; the model is not touched.
    static void GuildInfo(const std::string& guildCode, GuildCallback callback = nullptr);
    /// Promote, demote and kick: the server checks the roles; a refusal comes back as the
    /// reply's error. On success the reply's guild is stored and the callback gets the
    /// member's new record (none for a kicked member, who is no longer listed).
    static void GuildPromoteMember(const std::string& playerCode, GuildRole roleFrom, GuildRole roleTo,
                                   MemberCallback callback);
    static void GuildDemoteMember(const std::string& playerCode, GuildRole roleFrom, GuildRole roleTo,
                                  MemberCallback callback);
    static void GuildKickMember(const std::string& playerCode, MemberCallback callback);
    /// Only while in a guild ("Player is not in a clan!" is logged otherwise, nothing sent).
    static void GuildLeave(ErrorCallback callback);
    /// The guilds' ranking; an empty one with the error when the reply failed.
    static void GetGuildLeaderboard(LeaderboardCallback callback);
    /// Error 9000 while in a guild: removed.
    static void CheckPlayerKicked(const ZVErrorCode& error);

    /// "ANY" becomes none; every other code goes on unchanged.
    static std::optional<std::string> GetServerRegion(std::string_view region);
    /// A guild code or player code that may stand in a request path: 1 to 64 characters, none
    /// of them a control character.
    static bool GuildCodeIsSendable(std::string_view code);
};
