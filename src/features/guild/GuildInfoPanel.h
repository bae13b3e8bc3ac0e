#pragma once
// One guild's details and member list, with the join, leave and settings buttons. It opens
// from the in-guild view (not joinable), from the find and search panels and from a player's
// profile (joinable exactly when the viewer has no guild). While it shows the player's own
// guild it follows that guild's changes, and closes when the guild goes.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/guild/Guild.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class TextDropDownMenu;
class ZVText;

/// One member row: name, avatar, role and the statistic of the list's order.
class GuildPlayerInfoListItem : public engine::Component {
public:
    engine::Handle<engine::Clickable> button;
    engine::Handle<ZVText> playerName, roleText, statText;
    engine::Handle<engine::SpriteRenderer> avatar;

    /// `name` is player text; `roleTextId` a localization id.
    void Init(const std::string& name, const std::string& roleTextId, const std::string& iconSpriteID,
              const std::string& specificStat, std::function<void()> onClickAction);

private:
    engine::Subscription click;
};

class GuildInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildInfoPanel";
    static constexpr const char* kRowTemplate = "Prefabs/Guild/GuildPlayerInfoListItem";

    engine::Handle<engine::GameObject> memberListContent;
    engine::Handle<TextDropDownMenu> sortingDropdown;
    engine::Handle<ZVText> guildName, guildDesc, guildPoints, guildTournamentPoints, guildMemberCount,
        guildStarRequirement, guildCode, guildPrivacy, regionName;
    engine::Handle<engine::SpriteRenderer> guildIcon, regionFlag;
    engine::Handle<engine::Clickable> leaveButton, settingsButton, joinButton;

    /// Fills the panel; closes it for no guild.
    void Init(std::shared_ptr<const Guild> guild, bool joinable, std::function<void()> onJoinAction);
    /// The sorting dropdown chose the option of index `val`.
    void SortTypeChangedHandler(int val);

    const Guild* ShownGuild() const { return currentSelectedGuild.get(); }
    GuildMemberSortingType SortingType() const { return sortingType; }
    const std::vector<engine::Handle<GuildPlayerInfoListItem>>& Rows() const { return guildPlayerInfoList; }

protected:
    void Awake() override;

private:
    void RefreshList();
    void OnMemberTapped(const GuildMember& member);
    void OnLeave();
    void OnJoin();
    void Join(const std::string& passcode);

    GuildMemberSortingType sortingType = GuildMemberSortingType::Level;
    std::shared_ptr<const Guild> currentSelectedGuild;
    std::function<void()> onJoinCallbackAction;
    std::vector<engine::Handle<GuildPlayerInfoListItem>> guildPlayerInfoList;
    engine::Subscription guildChanged, sortChanged, leave, settings, join;
};
