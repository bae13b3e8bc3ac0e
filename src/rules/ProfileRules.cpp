// The player's profile and what the client keeps on the server for itself: the name, the
// avatar, the client settings and the saved teams. Each replaces its member of the state; the
// client makes the same change from the reply.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;

constexpr size_t kNameMin = 2;
constexpr size_t kNameMax = 20;

bool Blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

/// The name without the blanks around it, when it is 2 to 20 characters of letters, digits and
/// blanks (as the name panel takes them; a byte beyond ASCII is part of a letter); none
/// otherwise. O(name).
std::optional<std::string> AcceptedName(std::string_view name) {
    while (!name.empty() && Blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && Blank(name.back())) name.remove_suffix(1);
    size_t characters = 0;
    for (unsigned char c : name) {
        if (c < 0x80 && !std::isalnum(c) && !Blank(c)) return std::nullopt;
        if ((c & 0xC0) != 0x80) ++characters;  // a UTF-8 continuation byte starts no character
    }
    if (characters < kNameMin || characters > kNameMax) return std::nullopt;
    return std::string(name);
}

/// The reply naming `key`'s new value, which replaces its member of the "player" record.
RuleReply PlayerMemberSet(const RuleCall& call, std::string_view key, engine::Value value) {
    engine::Dictionary player = call.state.Section(PlayerSyncTags::Player);
    player.Set(key, value);
    RuleReply reply = Success(engine::Dictionary{{std::string(key), std::move(value)}});
    reply.replaced.Set(PlayerSyncTags::Player, std::move(player));
    return reply;
}

RuleReply ChangeName(const RuleCall& call) {
    const std::optional<std::string> name =
        AcceptedName(ZVTool::GetValueOrEmpty<std::string>("new_name", call.body));
    if (!name) return Invalid("PlayerNameInvalid");
    return PlayerMemberSet(call, PlayerSyncTags::Name, *name);
}

// An avatar the player's icon picker offers: hidden icons are never offered.
RuleReply ChangeAvatar(const RuleCall& call) {
    const auto avatar = ZVTool::GetValueOrEmpty<std::string>("new_avatar", call.body);
    const std::vector<std::string> icons = call.design.PlayerIcons();
    if (avatar.empty() || std::find(icons.begin(), icons.end(), avatar) == icons.end())
        return Invalid("AvatarNotAvailable");
    return PlayerMemberSet(call, PlayerSyncTags::IconID, avatar);
}

// The aimer's firing style: 0 the finger, 1 pulling both ways.
RuleReply SetClientSettings(const RuleCall& call) {
    const engine::Value* value = call.body ? call.body->Find("aimer_gesture") : nullptr;
    const int64_t* gesture = value ? value->TryGet<int64_t>() : nullptr;
    if (!gesture || *gesture < 0 || *gesture > 1) return Invalid("InvalidClientSettings");
    engine::Dictionary settings = ZVTool::GetValueOrEmpty<engine::Dictionary>(
        PlayerSyncTags::ClientSettings, call.state.Section(PlayerSyncTags::Player));
    settings.Set("aimer_gesture", *gesture);
    return PlayerMemberSet(call, PlayerSyncTags::ClientSettings, std::move(settings));
}

// The teams as the team model saves them: team id -> a slot list, each an owned hero's id or
// null (or "") for an empty slot. One bad team refuses them all.
RuleReply SaveTeams(const RuleCall& call) {
    const engine::Value* teamsValue = call.body ? call.body->Find(HeroSyncTags::HeroTeams) : nullptr;
    const auto* teams = teamsValue ? teamsValue->TryGet<engine::Dictionary>() : nullptr;
    if (!teams) return Invalid("InvalidTeams");
    for (const auto& [teamID, slotsValue] : *teams) {
        const auto* slots = slotsValue.TryGet<engine::List>();
        if (teamID.empty() || !slots) return Invalid("InvalidTeams");
        for (const engine::Value& slot : *slots) {
            if (slot.IsNull()) continue;
            const auto* heroID = slot.TryGet<std::string>();
            if (!heroID) return Invalid("InvalidTeams");
            if (!heroID->empty() && !call.state.OwnedHero(*heroID)) return Invalid("HeroNotOwned");
        }
    }
    engine::Dictionary heroes = call.state.Section(HeroSyncTags::Hero);
    heroes.Set(HeroSyncTags::HeroTeams, *teams);
    RuleReply reply = Success(engine::Dictionary{{std::string(HeroSyncTags::HeroTeams), *teams}});
    reply.replaced.Set(HeroSyncTags::Hero, std::move(heroes));
    return reply;
}

}  // namespace

std::vector<Rule> ProfileRules() {
    return {
        {HttpVerb::POST, "/player/change_username", &ChangeName},
        {HttpVerb::POST, "/player/change_avatar", &ChangeAvatar},
        {HttpVerb::POST, "/player/client_settings", &SetClientSettings},
        {HttpVerb::POST, "/heroes/teams", &SaveTeams},
    };
}

}  // namespace RuleSets
