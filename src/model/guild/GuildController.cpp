/*
 * Sends the guild requests and turns their replies into client state. Where a successful reply
 * changes the player's guild, the new record goes into GuildModel before the caller's callback
 * runs, so the callback can already read it there. Search, info and leaderboard only report and
 * leave GuildModel as it is. A malformed guild or player code is refused before sending, and the
 * callback then runs before the method returns.
 */
#include "src/model/guild/GuildController.h"

#include <algorithm>

#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRequests.h"

namespace {

constexpr size_t kMaxCodeLength = 64;

GuildModel* Model() { return GuildModel::instance(); }

/// Stores the reply's guild (none when it carries none) and returns it.
std::shared_ptr<Guild> StoreReplyGuild(const ServerResponse& reply) {
    std::shared_ptr<Guild> guild = Guild::CreateGuild(reply);
    // A reply without a guild object stores null, the same update GuildLeave makes. The flag is
    // false here and true where the server reported kRemovedFromGuild.
    if (GuildModel* model = Model()) model->UpdateMyGuild(guild, false);
    return guild;
}

void ApplyTransaction(const ServerResponse& reply) {
    if (!reply.ContainsKey(ZVConst::SERVER_TRANSACTION)) return;
    // The handler gets the whole reply body, not only the value under the transaction key.
    if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance()) inventory->Process(*reply.Data());
}

/// A code refused before sending: the caller hears of it at once, as of a refused request.
ZVErrorCode RefusedCode(std::string_view what) {
    ZVDebug::LogError(std::string("[GuildController] Refused to send a malformed ") + std::string(what));
    return ZVErrorCode(GuildController::kBadRequest, "BadRequest");
}

// The shared end of promote and demote: stores the guild, then picks the changed member out of it.
// The callback can get a success code together with no member, so it has to test the optional.
void UpdateGuildMember(const ServerResponse& reply, const std::string& playerCode,
                       const GuildController::MemberCallback& callback) {
    std::optional<GuildMember> member;
    if (reply.IsSuccess()) {
        std::shared_ptr<Guild> guild = StoreReplyGuild(reply);
        // Copies the member, because the pointer leads into the guild's own list and the caller's
        // value must outlive it.
        if (const GuildMember* found = guild ? guild->FindMember(playerCode) : nullptr)
            member = *found;
        else
            ZVDebug::LogError("Updated member not in guild anymore, HUGE ERROR!");
    }
    if (callback) callback(reply.ErrorCode(), std::move(member));
}

}  // namespace

bool GuildController::GuildCodeIsSendable(std::string_view code) {
    // Length is counted in bytes: 64 pass and 65 fail. Control characters are refused, while the
    // bytes of non-ASCII UTF-8 text pass. The unsigned char parameter is needed for that, since as
    // negative chars those bytes would fall below 0x20.
    return !code.empty() && code.size() <= kMaxCodeLength &&
           std::none_of(code.begin(), code.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::optional<std::string> GuildController::GetServerRegion(std::string_view region) {
    // "ANY" stands for no region on the client, so it is sent as an absent value. The match is
    // exact; another text, even an empty one, goes out as it is.
    if (region == kAnyGuildRegion) return std::nullopt;
    return std::string(region);
}

void GuildController::GuildJoin(const std::string& guildCode, const std::string& passcode, GuildCallback callback) {
    if (!GuildCodeIsSendable(guildCode)) {
        if (callback) callback(RefusedCode("guild code"), nullptr);
        return;
    }
    GuildRequests::Get().join(guildCode, passcode, [callback = std::move(callback)](const ServerResponse& reply) {
        // A failed join leaves the model untouched, so a guild the player already has stays
        // stored.
        std::shared_ptr<Guild> guild = reply.IsSuccess() ? StoreReplyGuild(reply) : nullptr;
        if (callback) callback(reply.ErrorCode(), std::move(guild));
    });
}

// Refreshes the player's own guild. The callback runs only on success; of the failures, only
// kRemovedFromGuild has an effect, and that goes through the model.
void GuildController::GetCurrentGuild(GuildCallback callback) {
    GuildRequests::Get().myGuild([callback = std::move(callback)](const ServerResponse& reply) {
        const ZVErrorCode& error = reply.ErrorCode();
        if (reply.IsSuccess()) {
            std::shared_ptr<Guild> guild = StoreReplyGuild(reply);
            if (callback) callback(error, std::move(guild));
            return;
        }
        if (error == kRemovedFromGuild)
            if (GuildModel* model = Model()) {
                // Removed while away: the save said there was a guild, the run has none yet.
                if (!model->HasGuild() && model->WasInGuildLastSave()) model->GuildKickedDelegate.Invoke();
                // Has to follow the HasGuild test above, which reads the state this update
                // replaces.
                model->UpdateMyGuild(nullptr, true);
            }
    });
}

void GuildController::GuildCreate(std::optional<int> diamondBackup, const std::string& name,
                                  const std::string& description, const std::optional<std::string>& passcode,
                                  const std::string& region, const std::string& iconID, int joinStageRequirement,
                                  double autoKickTime, GuildCallback callback) {
    GuildRequests::Get().create(diamondBackup, name, description, passcode, GetServerRegion(region), iconID,
                                joinStageRequirement, autoKickTime,
                                [callback = std::move(callback)](const ServerResponse& reply) {
                                    std::shared_ptr<Guild> guild;
                                    if (reply.IsSuccess()) {
                                        // Applied first, so the inventory is up to date before the
                                        // guild is stored and the callback runs.
                                        ApplyTransaction(reply);
                                        guild = StoreReplyGuild(reply);
                                    }
                                    if (callback) callback(reply.ErrorCode(), std::move(guild));
                                });
}

bool GuildController::GuildUpdateSettings(const std::string& name, const std::string& description,
                                          const std::optional<std::string>& passcode, const std::string& region,
                                          const std::string& iconID, int joinStageRequirement, double autoKickTime,
                                          GuildCallback callback) {
    // The name serves only this check, as configure takes no name. A false result means nothing
    // was sent and the callback will not run; true means the request went out, not that it
    // succeeded.
    if (!Guild::ValidateSettings(name)) return false;
    GuildRequests::Get().configure(description, passcode, GetServerRegion(region), iconID, joinStageRequirement,
                                   autoKickTime, [callback = std::move(callback)](const ServerResponse& reply) {
                                       std::shared_ptr<Guild> guild = reply.IsSuccess() ? StoreReplyGuild(reply) : nullptr;
                                       if (callback) callback(reply.ErrorCode(), std::move(guild));
                                   });
    return true;
}

void GuildController::GuildSearch(const std::string& region, SearchCallback callback) {
    GuildRequests::Get().search(GetServerRegion(region), [callback = std::move(callback)](const ServerResponse& reply) {
        // Stays empty on a failed reply, and also on a success whose list is missing or of another
        // type, so the error code is what tells the two apart.
        std::vector<std::shared_ptr<Guild>> guilds;
        if (reply.IsSuccess())
            if (const engine::Value* list = reply.Item(GuildServerTags::Guilds))
                if (const auto* entries = list->TryGet<engine::List>())
                    for (const engine::Value& entry : *entries)
                        // An entry that is no guild object is no guild to show.
                        if (auto guild = Guild::CreateGuild(entry.TryGet<engine::Dictionary>()))
                            guilds.push_back(std::move(guild));
        if (callback) callback(reply.ErrorCode(), std::move(guilds));
    });
}

void GuildController::GetGuildLeaderboard(LeaderboardCallback callback) {
    GuildRequests::Get().leaderboard([callback = std::move(callback)](const ServerResponse& reply) {
        // Parse runs for failed replies too, so the callback has to look at the error code before
        // it uses the board.
        if (callback) callback(reply.ErrorCode(), GuildLeaderboard::Parse(reply));
    });
}

void GuildController::GuildInfo(const std::string& guildCode, GuildCallback callback) {
    if (!GuildCodeIsSendable(guildCode)) {
        if (callback) callback(RefusedCode("guild code"), nullptr);
        return;
    }
    GuildRequests::Get().info(guildCode, [callback = std::move(callback)](const ServerResponse& reply) {
        // Built without StoreReplyGuild, because the guild looked up need not be the player's own
        // and must not replace it in the model.
        if (callback) callback(reply.ErrorCode(), Guild::CreateGuild(reply));
    });
}

void GuildController::GuildPromoteMember(const std::string& playerCode, GuildRole roleFrom, GuildRole roleTo,
                                         MemberCallback callback) {
    // Player codes follow the same rule as guild codes.
    if (!GuildCodeIsSendable(playerCode)) {
        if (callback) callback(RefusedCode("player code"), std::nullopt);
        return;
    }
    // The code is captured by value, since the caller's string may be gone when the reply comes.
    // Both roles travel as integers.
    GuildRequests::Get().promote(playerCode, int(roleFrom), int(roleTo),
                                 [playerCode, callback = std::move(callback)](const ServerResponse& reply) {
                                     UpdateGuildMember(reply, playerCode, callback);
                                 });
}

void GuildController::GuildDemoteMember(const std::string& playerCode, GuildRole roleFrom, GuildRole roleTo,
                                        MemberCallback callback) {
    if (!GuildCodeIsSendable(playerCode)) {
        if (callback) callback(RefusedCode("player code"), std::nullopt);
        return;
    }
    // Differs from the promotion only in the request; the reply takes the same path through
    // UpdateGuildMember.
    GuildRequests::Get().demote(playerCode, int(roleFrom), int(roleTo),
                                [playerCode, callback = std::move(callback)](const ServerResponse& reply) {
                                    UpdateGuildMember(reply, playerCode, callback);
                                });
}

void GuildController::GuildKickMember(const std::string& playerCode, MemberCallback callback) {
    if (!GuildCodeIsSendable(playerCode)) {
        if (callback) callback(RefusedCode("player code"), std::nullopt);
        return;
    }
    GuildRequests::Get().kick(playerCode, [playerCode, callback = std::move(callback)](const ServerResponse& reply) {
        // A kicked member is no longer listed: the callback gets none, which is no fault.
        std::optional<GuildMember> member;
        // Does not use UpdateGuildMember, which would log an error for the missing member that is
        // expected here.
        if (reply.IsSuccess()) {
            std::shared_ptr<Guild> guild = StoreReplyGuild(reply);
            // A member found here means the server still lists the player after the kick.
            if (const GuildMember* found = guild ? guild->FindMember(playerCode) : nullptr) member = *found;
        }
        if (callback) callback(reply.ErrorCode(), std::move(member));
    });
}

void GuildController::GuildLeave(ErrorCallback callback) {
    const GuildModel* model = Model();
    // Without a guild there is neither a request nor a callback, so a caller must not wait for
    // one.
    if (!model || !model->HasGuild()) {
        ZVDebug::LogError("Player is not in a clan!");
        return;
    }
    GuildRequests::Get().leave([callback = std::move(callback)](const ServerResponse& reply) {
        if (reply.IsSuccess()) {
            ApplyTransaction(reply);
            // The model is looked up again, because the one tested before sending may no longer
            // exist when the reply comes.
            if (GuildModel* guilds = Model()) guilds->UpdateMyGuild(nullptr, false);
        }
        if (callback) callback(reply.ErrorCode());
    });
}

// Lets the error of another guild request reveal a kick. Once the model holds no guild the call
// does nothing, so several replies with the same error report one removal.
void GuildController::CheckPlayerKicked(const ZVErrorCode& error) {
    GuildModel* model = Model();
    if (error == kRemovedFromGuild && model && model->HasGuild()) model->UpdateMyGuild(nullptr, true);
}
