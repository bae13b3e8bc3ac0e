/*
 * Builds guild records from reply objects, checks a guild name before it is sent, and finds and
 * sorts members. Both factories end in ModifyData, which overwrites the fields and rebuilds the
 * member list and the icon set, so one record can be refilled again and again. Sorting works on
 * the vector the caller passes and needs no guild.
 */
#include "src/model/guild/Guild.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <functional>

#include "engine/ui/InputField.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/ServerVarsModel.h"

using ZVTool::GetValueOrDefault;
using Tags = GuildServerTags;

namespace {

// True for an empty text too, as all_of holds over no characters. The unsigned char parameter
// matters: isspace is undefined for the negative values a plain char can give.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A code point above 0xFFFF takes two UTF-16 units: "a" followed by one such emoji counts 1 + 2 =
// 3.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (char32_t c : engine::DecodeUtf8(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

// Null for a missing key and for a value of another type alike, so a malformed list reads as no
// list.
const engine::List* ListUnder(const engine::Dictionary& object, std::string_view key) {
    const engine::Value* value = object.Find(key);
    return value ? value->TryGet<engine::List>() : nullptr;
}

}  // namespace

std::shared_ptr<Guild> Guild::CreateGuild(const engine::Dictionary* guild) {
    if (!guild) return nullptr;
    auto record = std::make_shared<Guild>();
    record->ModifyData(*guild);
    return record;
}

std::shared_ptr<Guild> Guild::CreateGuild(const ServerResponse& reply) {
    const engine::Value* guild = reply.Item(Tags::Guild);
    return guild ? CreateGuild(guild->TryGet<engine::Dictionary>()) : nullptr;
}

void Guild::SetRegionCode(std::string_view region) {
    regionCode_ = IsBlank(region) ? std::string(kAnyGuildRegion) : std::string(region);
}

void Guild::ModifyData(const engine::Dictionary& guild) {
    Code = GetValueOrDefault<std::string>(Tags::Code, guild, "");
    Name = GetValueOrDefault<std::string>(Tags::Name, guild, "");
    Description = GetValueOrDefault<std::string>(Tags::Desc, guild, "");
    Passcode = GetValueOrDefault<std::string>(Tags::Passcode, guild, "");
    SetRegionCode(GetValueOrDefault<std::string>(Tags::Region, guild, ""));
    IconID = GetValueOrDefault<std::string>(Tags::Icon, guild, ServerVarsModel::GuildDefaultIconID);

    IsPrivate = GetValueOrDefault<bool>(Tags::IsPrivate, guild, false);
    Score = GetValueOrDefault<int>(Tags::Score, guild, 0);
    JoinStageStarsRequirement = GetValueOrDefault<int>(Tags::JoinStageStarsRequirement, guild, 0);
    TotalTournamentPoints = GetValueOrDefault<int>(Tags::TournamentPoints, guild, 0);
    MaxMemberCount = GetValueOrDefault<int>(Tags::MaxMember, guild, 0);
    // Days a silent member stays; NaN or a negative count would kick at once, so they read as
    // "never", as a missing value does.
    const double autoKick =
        GetValueOrDefault<double>(Tags::AutoKickDays, guild, std::numeric_limits<double>::infinity());
    // NaN needs its own test, because every comparison with it is false and `autoKick < 0` would
    // let it through. A value of 0 is kept as 0.
    AutoKickTime = std::isnan(autoKick) || autoKick < 0 ? std::numeric_limits<double>::infinity() : autoKick;

    // Cleared before the look-up, so that a refill from an object without a member list also drops
    // the former members.
    GuildMembers.clear();
    if (const engine::List* members = ListUnder(guild, Tags::Members)) {
        GuildMembers.reserve(members->size());
        for (const engine::Value& entry : *members) {
            GuildMember member;
            // An entry that is no object still adds a member with default values, so the list
            // keeps one element for each entry.
            if (const auto* object = entry.TryGet<engine::Dictionary>()) member.ModifyGuildMember(*object);
            member.SetGuild(*this);
            GuildMembers.push_back(std::move(member));
        }
    }

    iconOwned_.clear();
    if (const engine::List* icons = ListUnder(guild, Tags::AvailableIcons)) {
        for (const engine::Value& icon : *icons) {
            // An id that arrives as something other than a string, such as a number, is kept as
            // its JSON text.
            std::string id = icon.IsString() ? icon.AsString() : engine::ToJson(icon);
            if (!iconOwned_.insert(std::move(id)).second)
                ZVDebug::LogError("Server is sending back the same icon ids multiple times");
        }
    }

    // Comes after the list is rebuilt, since a listed roster wins over the server's number: 3
    // listed members and a sent count of 50 give 3. With no members listed, a sent count of -1
    // gives 0.
    CurrentMemberCount = GuildMembers.empty() ? std::max(0, GetValueOrDefault<int>(Tags::MemberCount, guild, 0))
                                              : int(GuildMembers.size());
}

bool Guild::ValidateSettings(std::string_view name, std::string* problem) {
    auto fail = [problem](std::string_view message) {
        ZVDebug::LogError(message);
        if (problem) *problem = message;
        return false;
    };
    if (IsBlank(name)) return fail(kNameEmpty);
    // The cap is raised to at least 0 before the cast, because a negative int would turn into a
    // huge size_t and let every name pass.
    if (Utf16Length(name) > size_t(std::max(0, ServerVarsModel::GuildNameLengthCap))) return fail(kNameTooLong);
    return true;
}

const GuildMember* Guild::FindMember(std::string_view playerCode) const {
    const GuildMember* found = nullptr;
    // There is no early exit, so the last match wins. The result points into GuildMembers: a
    // refill or any other change to that vector can leave it dangling.
    for (const GuildMember& member : GuildMembers)
        if (member.PlayerCode == playerCode) found = &member;
    return found;
}

void SortGuildMembers(std::vector<GuildMember>& members, GuildMemberSortingType type) {
    // Turns a key getter into a "greater than" comparison. It must stay strict, as sorting
    // requires; equal keys then count as equivalent and keep their order. Levels 5, 9, 5 come out
    // as 9 and the two 5s in their former sequence.
    auto byKey = [](auto key) {
        return [key](const GuildMember& a, const GuildMember& b) { return key(a) > key(b); };
    };
    switch (type) {
        case GuildMemberSortingType::Level:
            std::ranges::stable_sort(members, byKey([](const GuildMember& m) { return m.PlayerLevel; }));
            return;
        case GuildMemberSortingType::Donations:
            std::ranges::stable_sort(members, byKey([](const GuildMember& m) { return m.TotalRunesDonated; }));
            return;
        case GuildMemberSortingType::Requests:
            std::ranges::stable_sort(members, byKey([](const GuildMember& m) { return m.TotalRuneRequests; }));
            return;
        case GuildMemberSortingType::CampaignStars:
            std::ranges::stable_sort(members, byKey([](const GuildMember& m) { return m.PlayerScore; }));
            return;
        case GuildMemberSortingType::TournamentPoints:
            std::ranges::stable_sort(members, byKey([](const GuildMember& m) { return m.TournamentPoints; }));
            return;
        case GuildMemberSortingType::LastActive:
            std::ranges::stable_sort(members, byKey([](const GuildMember& m) { return m.LastActiveTime; }));
            return;
    }
}

std::string GuildSortingTypeTextId(GuildMemberSortingType type) {
    // Indexed by the enumerator's value, so the names must stay in the enum's order.
    static constexpr const char* kNames[] = {"Level",         "Donations",        "Requests",
                                             "CampaignStars", "TournamentPoints", "LastActive"};
    const int index = int(type);
    // The range is tested before the table is read; a type cast from 6 or -1 gives
    // "GUILD_SORTING_TYPE_Level".
    return std::string("GUILD_SORTING_TYPE_") + (index >= 0 && index < 6 ? kNames[index] : "Level");
}
