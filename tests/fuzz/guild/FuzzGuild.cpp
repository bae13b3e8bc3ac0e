// The guild replies: a reply body read as the guild object of a join, refresh or settings
// reply, as the guild list of a search, as the guilds' ranking, and as a rune request reply,
// into the records. A reader
// answers bad values with its defaults: a guild's counts never go below zero, its region is
// never empty and its auto-kick time is never NaN.

#include <cmath>
#include <optional>
#include <string>

#include "src/foundation/ServerResponse.h"
#include "src/model/guild/Guild.h"
#include "src/model/guild/GuildLeaderboard.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Check(const Guild& guild) {
    fuzzsupport::Promise(!guild.RegionCode().empty(), "a region, \"ANY\" at least");
    fuzzsupport::Promise(!std::isnan(guild.AutoKickTime) && guild.AutoKickTime >= 0, "a usable auto-kick time");
    fuzzsupport::Promise(guild.CurrentMemberCount >= 0, "a member count of zero or more");
    for (const GuildMember& member : guild.GuildMembers)
        fuzzsupport::Promise(int(member.Role) >= 0 && int(member.Role) <= 3, "a member's role is a role");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::Dictionary> object = fuzzsupport::ReplyBody(data, size);
    ServerResponse reply("fuzz/guild", 200, "fuzz", object);
    if (auto guild = Guild::CreateGuild(reply)) Check(*guild);
    if (const engine::Value* list = reply.Item(GuildServerTags::Guilds))
        if (const auto* entries = list->TryGet<engine::List>())
            for (const engine::Value& entry : *entries)
                if (auto guild = Guild::CreateGuild(entry.TryGet<engine::Dictionary>())) Check(*guild);
    const GuildLeaderboard board = GuildLeaderboard::Parse(reply);
    for (const auto& guild : board.guilds) Check(*guild);
    if (board.ownGuild) {
        Check(*board.ownGuild);
        fuzzsupport::Promise(board.ownRank > int(board.guilds.size()), "the own guild ranks beyond the list");
    }
    if (board.aboveGuild) fuzzsupport::Promise(board.ownGuild && board.ownRank - 1 > int(board.guilds.size()),
                                               "the guild above ranks beyond the list too");
    if (auto request = GuildRuneRequest::CreateRuneRequest(reply)) {
        request->SetDonationLimit(5);
        fuzzsupport::Promise(request->CurrentCount >= 0 && request->MaxCount >= 0, "counts of zero or more");
        fuzzsupport::Promise(request->MaxDonatableAmount() >= 0, "never a negative donation");
    }
    return 0;
}
