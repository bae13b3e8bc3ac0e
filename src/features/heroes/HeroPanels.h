#pragma once
// The hero screens' panels: the hero information, items, runes, skills, teams, auto-battle,
// icons, the player's profile and the team presets. Each returns the panel component, or null
// when the panel could not be made (or no panel registry runs).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/ui/TipInfo.h"
#include "src/features/heroes/RuneInfoPanelOptions.h"
#include "src/foundation/GameType.h"
#include "src/foundation/PanelRegistry.h"
#include "src/model/ItemType.h"

class AutoBattlePanelScript;
struct CampaignStageKey;
class CoreGameHeroInfoPanel;
struct DungeonStageInfo;
class DustShardPanel;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}
class HeroData;
class HeroInfoPanel;
class HeroScript;
class HeroSkillData;
class HeroSkillInfoPanel;
enum class HeroSkillType : int;
class HeroSkillUpgradesInfoPanel;
class HeroStatsPanel;
class HeroUnlockedScreen;
class IconObject;
class IconPanelScript;
class InventoryPanel;
class ItemInfoPanelScript;
class PlayerInfo;
class PlayerInfoPanelScript;
class PotionsPanel;
class RuneBaseInfo;
class RuneInfoPanel;
enum class SelectedHeroOrigin : int;
class SingleHeroSelectPanelScript;
class TeamPresetPanel;
class TeamSelectPanel;
class TeamUpgradePanel;
class TopPlayerBarDisplayOptions;
class Item;

namespace HeroPanels {

/// The full-screen panel of the hero, `allHeroes` its browsing list, `heroOrigin` where
/// it was picked, `tipInfo` the tip whose section it points at; null for an unknown hero.
HeroInfoPanel* CreateHeroInfoPanel(const std::string& heroID, const std::vector<HeroData*>& allHeroes,
                                   SelectedHeroOrigin heroOrigin, const std::optional<TipInfo>& tipInfo = std::nullopt);
/// The inventory: currencies, potions and collection items in titled sections.
InventoryPanel* CreateInventoryPanel();
/// One item of the inventory or a reward list; the owned count is not shown. The top-bar
/// options, when given, show while the panel is open.
ItemInfoPanelScript* CreateItemPanelScriptWithInventory(
    const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions);
/// One item of a bundle offer, with the owned count.
ItemInfoPanelScript* CreateItemPanelScriptWithBundle(
    const Item& item, const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions);
/// A store offer of one item: its own name and description (localization ids) and a buy
/// button that runs `buyHandler` and closes the panel.
ItemInfoPanelScript* CreateItemPanelScriptWithDailyDeal(
    const Item& item, const std::string& productName, const std::string& productDescription,
    std::function<void()> buyHandler, const std::string& productId,
    const std::optional<TopPlayerBarDisplayOptions>& topPlayerBarDisplayOptions);
/// The rune `heroData`'s slot asks for, offering to equip it there (or to craft or find it);
/// `equipCallback` runs after a successful equip.
RuneInfoPanel* CreateRuneInfoPanel(HeroData& heroData, int slotIndex,
                                   std::function<void(const RuneBaseInfo&, int)> equipCallback,
                                   RuneInfoPanelOptions options = {});
/// A rune without a hero: its recipe or where to find it.
RuneInfoPanel* CreateRuneInfoPanel(const std::string& runeID, RuneInfoPanelOptions options = {});
/// A battle hero's details: stats, skills, the leader skill and effects
/// (src/features/heroes/CoreGameHeroInfoPanelTemplate.cpp).
CoreGameHeroInfoPanel* CreateCoreGameHeroInfoPanel(HeroScript& heroScript);
/// A skill of a hero record, with the section that buys its next level.
HeroSkillInfoPanel* CreateHeroSkillInfoPanel(HeroData& heroData, const HeroSkillData& heroSkillData);
/// A skill of a battle hero: nothing to buy, the per-tag lines lit by the team.
HeroSkillInfoPanel* CreateHeroSkillInfoPanel(HeroScript& heroScript, const HeroSkillData& heroSkillData);
/// An assignable slot of the hero: its skill (null for an empty slot) and the catalogue's
/// choices for it (the server ids of every skill a slot of `skillType` may take).
HeroSkillInfoPanel* CreateHeroSkillInfoPanel(HeroData& heroData, const HeroSkillData* heroSkillData, int slotIndex,
                                             HeroSkillType skillType,
                                             const std::vector<std::string>& assignableSkillIDs);
/// Every level of the skill, and the step to the one the player picks.
HeroSkillUpgradesInfoPanel* CreateHeroSkillUpgradesInfoPanel(HeroData& heroData, const HeroSkillData& heroSkillData);
/// The hero's stat sheet.
HeroStatsPanel* CreateHeroStatsPanel(const HeroData& heroData);
/// The offer to turn all of the hero's shards into shard dust.
DustShardPanel* CreateDustShardPanel(const HeroData& heroData);
/// Levelling the hero with XP potions and gold.
PotionsPanel* CreatePotionsPanel(const HeroData& heroData);
/// The reveal of a newly unlocked hero; continue opens its information panel with
/// `allHeroes` and `heroOrigin`.
HeroUnlockedScreen* CreateHeroUnlockedScreen(const HeroData& heroData, const std::vector<HeroData*>& allHeroes,
                                             SelectedHeroOrigin heroOrigin);
/// Lists `heroes` as cards with `desc` as the description; the request button closes the
/// panel and hands the picked hero to `onHeroSelected`. Null when the panel could not be made.
SingleHeroSelectPanelScript* CreateSingleHeroSelectPanel(const std::string& desc, const std::vector<HeroData*>& heroes,
                                                         std::function<void(HeroData&)> onHeroSelected);
/// The team selection panel from its template, not yet set up: only TeamSelectPanel's
/// mode factories call it (they keep one panel open at a time). Null when it could not be made.
TeamSelectPanel* CreateTeamSelectPanel();
/// The planner of every upgrade the holdings afford for `heroes` (null entries skipped),
/// "TRAIN_HERO" for fewer than two.
TeamUpgradePanel* CreateTeamUpgradePanel(const std::vector<HeroData*>& heroes);
/// The auto-battle offer of a mastered campaign stage.
AutoBattlePanelScript* CreateCampaignAutoBattlePanel(const CampaignStageKey& stageKey);
/// The auto-battle panel of a completed tower stage.
AutoBattlePanelScript* CreateDungeonAutoBattlePanel(const DungeonStageInfo& stageInfo);
/// The auto-battle panel of a timed event's stage mastered with full stars; it closes at
/// the event's end.
AutoBattlePanelScript* CreateGeneralizedEventAutoBattlePanel(
    std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> generalizedEventStageInfo);
/// The team selection of a timed event's stage (src/features/heroes/TeamSelectModes.cpp): the
/// chapter's capped heroes and the stage's lent hero, its requirements and energy checked;
/// its start button plays it.
TeamSelectPanel* CreateGeneralizedEventStagePanel(
    std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> generalizedEventStageInfo);
/// The icon picker over `iconObjects` (sprites of `collectionData`), `currentSelectedIconID`
/// chosen; save hands the chosen icon to `onSaveButtonDelegate`. Null, logged, for an
/// empty list.
IconPanelScript* CreateIconPanelScript(const std::string& currentSelectedIconID,
                                       std::function<void(const IconObject&)> onSaveButtonDelegate,
                                       const std::string& collectionData, const std::vector<IconObject>& iconObjects);
/// A player's profile; `spawnedFromGuild` shows the officer buttons, `teamTypeToShow`
/// (MainGame or Tournament) picks the team shown.
PlayerInfoPanelScript* CreatePlayerInfoPanel(const PlayerInfo& playerInfo, bool spawnedFromGuild,
                                             GameType teamTypeToShow);
/// The one team preset panel of the run (made on first use, else moved to the front) after Init.
TeamPresetPanel* CreateTeamPresetPanel();
/// That panel, once made (null before); it is hidden, never destroyed, when closed.
TeamPresetPanel* CurrentTeamPresetPanel();

}  // namespace HeroPanels

namespace HeroPanels {
/// The developer tools' practice panel that the profile's practice button opens (registered by
/// the developer tools); `isPlayTestMode` logs every battle's end to "playtest.log".
struct PracticePanelRequest {
    bool isPlayTestMode = false;
};
inline constexpr PanelId<PracticePanelRequest> kPracticePanel{"Practice"};

/// The store's reward finder, which the hero and rune screens open (registered by the store):
/// the stages and offers that give the item (a Shard with a hero id, a Rune with a rune id),
/// with the progress toward `numRequired`; it closes itself once that many are owned unless
/// `shouldFarmIndefinitely`.
struct RewardFindRequest {
    ItemType itemType = ItemType::None;
    std::string id;
    int numRequired = 1;
    bool shouldFarmIndefinitely = false;
};
inline constexpr PanelId<RewardFindRequest> kRewardFindPanel{"RewardFind"};
}  // namespace HeroPanels

/// Registers the hero screens' panels that the folders below open by id (a battle hero's
/// information, the player's profile); the composition calls it.
void RegisterHeroPanels();
