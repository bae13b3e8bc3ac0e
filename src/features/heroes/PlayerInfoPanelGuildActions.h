#pragma once
// The officer's buttons of a profile opened from the player's own guild: promote, demote and
// kick a member he outranks. The server decides: a refusal (the roles changed meanwhile) opens
// the error panel and keeps the profile; a success closes it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/PlayerInfo.h"

namespace engine {
class Clickable;
}  // namespace engine
class GuildMember;
class PlayerInfoPanelScript;
class ZVErrorCode;
class ZVText;

class PlayerInfoPanelGuildActions : public engine::Component {
public:
    engine::Handle<engine::Clickable> promoteButton, demoteButton, kickButton;
    engine::Handle<ZVText> promoteText, demoteText, kickText;
    engine::Handle<PlayerInfoPanelScript> playerInfoPanelScript;

    /// Shows the buttons, and says so, when the profile is of a member of the player's guild
    /// whom the player outranks; demote only above the lowest role. Otherwise hides itself.
    bool Init(GuildRole guildRole, const std::string& guildCode, const PlayerInfo& playerInfo);
    /// One rank up (promote) or down, never past the first or the last role.
    static GuildRole GetNewGuildRole(GuildRole guildRole, bool isPromote);
    void OnPromoteButtonClicked(GuildRole guildRole, const std::string& playerCode);
    void OnDemoteButtonClicked(GuildRole guildRole, const std::string& playerCode);
    void OnKickButtonClicked(const std::string& playerCode);
    /// A refusal opens the error panel and keeps the profile; a success closes it.
    void OnMemberActionCallback(const ZVErrorCode& errorCode, const std::optional<GuildMember>& member);

private:
    void Promote();
    /// Promote or demote by one rank; nothing is sent for no change of rank.
    void ChangeRole(GuildRole guildRole, const std::string& playerCode, bool isPromote);

    GuildRole memberRole = GuildRole::Member;
    std::string memberCode;
    std::vector<engine::Subscription> clicks;
};
