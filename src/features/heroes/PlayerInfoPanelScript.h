#pragma once
// A player's profile: portrait, name and flag, level and xp bar, a block of statistics
// (campaign stars, tower stages, heroes unlocked, campaign medals, play time), one row per hero
// of the game with its campaign completions, the player's team and guild. Opened by
// HeroPanels::CreatePlayerInfoPanel; the top bar's player slot opens the player's own profile,
// whose portrait and name can be edited: the portrait through the icon picker (a local
// change, no request), the name through the name panel; it also leads to the practice panel and
// the team editor.
//
// The panel is filled once by Init; afterwards only the portrait and the name follow the
// player model's events. Which of the level, statistics, hero statistics and account
// sections show is the template's setting; the panel decides the guild, team and guild-button
// ones from the record. The hero statistics are the viewer's own heroes' figures, so another
// player's profile leaves them out (its team, guild and guild buttons take their place).

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/model/PlayerInfo.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/IconModel.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class BottomHeroListItem;
class HeroCampaignStatsListItem;
class PlayerInfoPanelGuildActions;
class ZVText;

class PlayerInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/PlayerInfoPanel";
    static constexpr int GUILD_MAX_MEMBER_COUNT_DEFAULT = 30;
    static constexpr const char* kCampaignTeam = "campaign1";
    static constexpr const char* kTournamentTeam = "tournament";
    /// One hero's row of the hero statistics.
    static constexpr const char* kHeroStatRowTemplate = "Prefabs/Panels/PlayerInfoHeroStatRow";

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> portraitIcon;
    engine::Handle<engine::Clickable> editPortraitButton;
    engine::Handle<engine::GameObject> editPortraitIcon;
    engine::Handle<ZVText> playerName;
    engine::Handle<engine::Clickable> editPlayerNameButton;
    engine::Handle<engine::SpriteRenderer> countryFlag;
    engine::Handle<ZVText> levelText;
    engine::Handle<ZVText> xpText;
    engine::Handle<engine::SpriteRenderer> xpBarSprite;
    engine::Handle<ZVText> campaignStarCount;
    engine::Handle<ZVText> maxTowerCount;
    engine::Handle<ZVText> heroCount;
    engine::Handle<ZVText> playtimeValue;
    engine::Handle<ZVText> campaignMedalsValue;
    engine::Handle<engine::GameObject> heroStatsGrid;  ///< parent of the hero rows
    engine::Handle<ZVText> heroesTitle;
    std::vector<engine::Handle<BottomHeroListItem>> heroListItems;
    engine::Handle<engine::RectTransform> playerStatsRectTransform;
    engine::Handle<engine::RectTransform> heroStatsRectTransform;
    engine::Handle<engine::RectTransform> canvasRectTransform;
    engine::Handle<engine::GameObject> levelContainer;
    engine::Handle<engine::GameObject> accountContainer;
    engine::Handle<engine::GameObject> playerStatsContainer;
    engine::Handle<engine::GameObject> heroStatsContainer;
    engine::Handle<engine::GameObject> guildContainer;
    engine::Handle<engine::GameObject> teamContainer;
    engine::Handle<engine::GameObject> guildButtonsContainer;
    engine::Handle<ZVText> guildName;
    /// The officer's promote, demote and kick, under the guild line.
    engine::Handle<PlayerInfoPanelGuildActions> playerinfoGuildActions;
    /// The own profile's ways to the practice battles and to the team editor.
    engine::Handle<engine::Clickable> practiceButton;
    engine::Handle<engine::Clickable> teamEditorButton;

    /// Fills the sections the template and the record ask for (see the class comment).
    void Init(const PlayerInfo& playerInfo, bool spawnedFromGuild, GameType teamTypeToShow);
    /// The record's support code is the current account's (the own profile's, empty, is).
    bool IsUsersOwnAccount() const;
    /// The portrait's edit button and its pencil on or off.
    void TogglePortraitEdit(bool toggle);
    /// The picker's save: the portrait shows the icon and the player model stores it.
    void UpdatePortraitIcon(const IconObject& iconObject);

    const std::vector<IconObject>& IconObjects() const { return iconObjects; }
    const IconObject* SelectedPortraitIcon() const { return playerSelectedPortraitIcon ? &*playerSelectedPortraitIcon : nullptr; }
    const std::vector<engine::Handle<HeroCampaignStatsListItem>>& HeroRows() const { return heroRows; }

protected:
    void OnDestroy() override;

private:
    void FillLevel();
    void FillPlayerStats();
    void FillHeroStats();
    void FillPortrait();
    void FillAccount();
    void FillTeam();
    void FillGuild();
    void OnEditPortrait();
    void OnEditName();
    void ShowPortrait(const std::string& iconID);
    void ShowName();

    std::optional<PlayerInfo> playerInfo;
    bool spawnedFromGuild = false;
    GameType teamTypeToShow = GameType::MainGame;
    std::optional<IconObject> playerSelectedPortraitIcon;
    std::vector<IconObject> iconObjects;
    std::vector<engine::Handle<HeroCampaignStatsListItem>> heroRows;
    std::vector<engine::Subscription> subscriptions;
};

/// The profile's templates (PlayerInfoPanelTemplate.cpp).
void RegisterPlayerInfoPanelTemplates();
