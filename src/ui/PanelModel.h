#pragma once
// The panel registry: creates panels from their templates, keeps the ordered list of open
// panels and stacks them in depth so that the newest is in front, answers which panels are
// open, closes them all on request, raises an event when a panel is created and when one is
// destroyed, and shows the platform's native popup one at a time under an input blocker.
//
// Features open panels only through the Create...Panel factories (the alert family in
// PanelFactories.cpp); each returns the panel component, or null when the panel could not
// be made. A panel template is built with its root inactive: CreatePanel places it in front
// of the HUD camera and then wakes it, so the panel's creation hook sees it in place.
//
// Depth: the panel at position i of the refreshed list lies at z = -30 - 5 i. A destroyed
// panel stays in the list as an empty handle until the next refresh (an add or a removal).
// The list belongs to the singleton, so a restart, which makes a new one, starts empty.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/SystemPanelRequest.h"
#include "src/model/ItemType.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TipInfo.h"

namespace engine {
class GameObject;
}
class AlertPanelScript;
class CoreGameHeroInfoPanel;
class InventoryPanel;
class Item;
class ItemInfoPanelScript;
class RuneBaseInfo;
class RuneInfoPanel;
class TopPlayerBarDisplayOptions;
class NotEnoughHCPanelScript;
class NotEnoughSCPanelScript;
class ScrollTextPanelScript;
class ZVErrorCode;
class HeroData;
class HeroInfoPanel;
enum class SelectedHeroOrigin : int;
class HeroScript;
class HeroSkillData;
class HeroSkillInfoPanel;
class HeroSkillUpgradesInfoPanel;
namespace Objectives {
class ObjectivesPanel;
}
namespace Inbox {
class InboxPanel;
}
enum class HeroSkillType : int;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}

/// What CreatePanel gives a new panel besides its template.
struct PanelRequest {
    engine::Vec2 offset{};  ///< from the HUD camera's position
    std::string title;      ///< localization ids
    std::string description;
    PanelAction yes;
    PanelAction no;
    PanelAction close;
};

/// The arguments of the dialog factories; each factory says which fields it reads.
struct DialogRequest {
    std::string title;  ///< localization ids
    std::string description;
    PanelAction yes;
    PanelAction no;
    PanelAction close;
    bool canScroll = false;
    bool makePanelNotExitable = false;
    float minFontSize = 2.5f;  ///< the description's automatic font sizes, in points
    float maxFontSize = 3.5f;
    std::string yesButtonText = "YES";
    std::string noButtonText = "NO";
};

/// A picture above an alert's text: a sprite of a collection (the alert's own when empty),
/// fitted into width x height.
struct AlertPicture {
    float width = 0;
    float height = 0;
    std::string spriteName;
    std::string spriteCollection;
};

class PanelModel : public Singleton<PanelModel> {
public:
    static constexpr float kFirstPanelZ = -30;
    static constexpr float kPanelStepZ = -5;
    /// Panels whose object's name contains one of these never count as open panels.
    static constexpr const char* kIgnoredPanelNames[] = {"TestButtonsPanel", "IGEPlacableObjectPanel"};
    /// The template paths of the panels of this file's factories.
    static constexpr const char* kAlertTemplate = "Moulds/AlertPanel";
    static constexpr const char* kScrollAlertTemplate = "Moulds/ScrollAlertPanel";
    static constexpr const char* kScrollTextTemplate = "Moulds/ScrollTextPanel";
    static constexpr const char* kInfinityStoneTemplate = "Moulds/InfinityStoneInfoPanel";
    static constexpr const char* kNotEnoughHCTemplate = "Moulds/NotEnoughHCPanel";
    static constexpr const char* kNotEnoughSCTemplate = "Moulds/NotEnoughSCPanel";

    engine::Event<PanelScript*> OnPanelCreated;
    engine::Event<PanelScript*> OnPanelDestroyed;

    // ---- creation ----
    /// Builds the template (null and nothing else when there is none), wakes it in front of
    /// the HUD camera plus the offset, lists it, appends the request's actions, sets its
    /// title and description and the button texts "OKAY" and "CANCEL", raises
    /// OnPanelCreated and follows its destruction. Returns the panel's object.
    engine::GameObject* CreatePanel(const std::string& templatePath, const PanelRequest& request = {});
    /// CreatePanel, then the made object's panel class `T`; null when either is missing.
    template <class T>
    T* CreatePanelAs(const std::string& templatePath, const PanelRequest& request = {}) {
        engine::GameObject* object = CreatePanel(templatePath, request);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // ---- the list ----
    /// Appends the panel (a listed panel is appended again); with `shouldRefreshList`, refreshes.
    void AddPanel(PanelScript* panel, bool shouldRefreshList);
    /// Removes the panel's first entry; refreshes when one was removed and it is asked.
    bool RemovePanel(PanelScript* panel, bool shouldRefreshList);
    /// Drops destroyed entries and gives each panel its depth. O(panels).
    void RefreshPanelList();
    /// A listed panel becomes the last, front-most one; an unlisted one changes nothing.
    void MovePanelToFront(PanelScript* panel);
    /// The depth just in front of the stack, destroyed entries not yet dropped included.
    float GetCurrentPanelZ() const;
    /// The listed panels that exist and are not ignored, in list order; with `isActive`,
    /// only those whose own active flag equals it. O(panels).
    std::vector<PanelScript*> GetAllPanels(std::optional<bool> isActive = std::nullopt) const;
    /// The number of active open panels: while above 0, touches and launch popups wait.
    int ActivePanelCount() const { return int(GetAllPanels(true).size()); }
    /// DestroyPanel of every active open panel, in list order.
    void CloseAllActivePanels();

    void FireCreatePanelDelegate(PanelScript* panel) { OnPanelCreated.Invoke(panel); }
    void FirePanelDestroyedDelegate(PanelScript* panel) { OnPanelDestroyed.Invoke(panel); }

    // ---- native popups ----
    /// Shows the platform's native popup under a clear input blocker; while one shows, a
    /// second is dropped and its actions never run. Pressing a button or dismissing the
    /// popup first ends the popup state, then runs that action.
    void CreateSystemPanel(const SystemPanelRequest& request);
    /// Ends the popup state: releases the blocker.
    void OnSystemPopupComplete();
    bool IsNativePanelShowing() const { return nativePanelShowing_; }

    // ---- the alert family (PanelFactories.cpp) ----
    /// An alert with one centred "OKAY" button (reads title, description, yes, close,
    /// canScroll and makePanelNotExitable).
    AlertPanelScript* CreateAlertPanel(const DialogRequest& request);
    /// The same with a picture above the text; refused, logged, for a scrollable alert.
    AlertPanelScript* CreateAlertPanel(const AlertPicture& picture, const DialogRequest& request);
    /// "ERROR" over the error's text, one "OKAY" button, no small close button (reads yes,
    /// close and canScroll).
    AlertPanelScript* CreateErrorPanel(const ZVErrorCode& error, const DialogRequest& request);
    /// "BATTLE" and "CANCEL" (reads title, description, yes, no, close and canScroll).
    AlertPanelScript* CreatePreBattleWarningPanel(const DialogRequest& request);
    /// Two buttons with the request's texts and font sizes.
    AlertPanelScript* CreateConfirmationPanel(const DialogRequest& request);
    /// The tutorials' alert: one "OKAY" button, not exitable, at (0, 0, -35) and scale 0.6
    /// whatever the stack (reads title, description, yes and close; never scrolls).
    class TutorialAlertPanelScript* CreateTutorialAlertPanel(const DialogRequest& request);
    /// A panel nothing closes, whose one button "QUIT" quits the game.
    AlertPanelScript* CreateUnrecoverableErrorPanel(const std::string& title, const std::string& description,
                                                    float minFontSize, float maxFontSize);
    /// The prompt whose only way out restarts the game: the native popup when
    /// `useSystemPanel` (its dismissal restarts too), else an alert nothing else closes.
    void CreateRestartGamePanel(const std::string& title, const std::string& description, bool useSystemPanel);
    AlertPanelScript* CreateInfinityStoneUnlockInfoPanel();
    /// One long text in a scroll view under the title, one "OKAY" button (reads title,
    /// description, yes and close).
    ScrollTextPanelScript* CreateScrollTextPanel(const DialogRequest& request);
    NotEnoughHCPanelScript* CreateNotEnoughHCPanel(int hardCurrencyNeeded);
    /// `purchaseAction` receives the diamonds the missing gold costs.
    NotEnoughSCPanelScript* CreateNotEnoughSCPanel(int softCurrencyNeeded, std::function<void(int)> purchaseAction);

    // ---- hero-menu: the hero information panel (src/features/heroes/HeroInfoPanelTemplate.cpp) ----
    /// The full-screen panel of the hero, `allHeroes` its browsing list, `heroOrigin` where
    /// it was picked, `tipInfo` the tip whose section it points at; null for an unknown hero.
    HeroInfoPanel* CreateHeroInfoPanel(const std::string& heroID, const std::vector<HeroData*>& allHeroes,
                                       SelectedHeroOrigin heroOrigin,
                                       const std::optional<TipInfo>& tipInfo = std::nullopt);

    // ---- hero-items: items, inventory and runes (HeroItemPanelFactories.cpp) ----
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
                                       bool forceHideFindButton, bool shouldFarmIndefinitely);
    /// A rune without a hero: its recipe or where to find it.
    RuneInfoPanel* CreateRuneInfoPanel(const std::string& runeID, bool forceHideFindButton, bool shouldFarmIndefinitely);

    /// A battle hero's details: stats, skills, the leader skill and effects
    /// (src/features/heroes/CoreGameHeroInfoPanelTemplate.cpp).
    CoreGameHeroInfoPanel* CreateCoreGameHeroInfoPanel(HeroScript& heroScript);

    // ---- hero-skills: the skill information, upgrades and assignable-slot panels ----
    // (src/features/heroes/HeroSkillPanelFactories.cpp)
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
    HeroSkillUpgradesInfoPanel* CreateHeroSkillUpgradesInfoPanel(HeroData& heroData,
                                                                 const HeroSkillData& heroSkillData);

    // ---- hero-more: the hero stats, shard dust and potions panels, the new-hero reveal ----
    // (src/features/heroes/HeroMorePanelFactories.cpp; the classes named here declare themselves)
    /// The hero's stat sheet.
    class HeroStatsPanel* CreateHeroStatsPanel(const class HeroData& heroData);
    /// The offer to turn all of the hero's shards into shard dust.
    class DustShardPanel* CreateDustShardPanel(const HeroData& heroData);
    /// Levelling the hero with XP potions and gold.
    class PotionsPanel* CreatePotionsPanel(const HeroData& heroData);
    /// The reveal of a newly unlocked hero; continue opens its information panel with
    /// `allHeroes` and `heroOrigin`.
    class HeroUnlockedScreen* CreateHeroUnlockedScreen(const HeroData& heroData, const std::vector<HeroData*>& allHeroes,
                                                       SelectedHeroOrigin heroOrigin);

    // ---- team-items: the single hero selection (src/features/heroes/TeamItemPanelFactories.cpp) ----
    /// Lists `heroes` as cards with `desc` as the description; the request button closes the
    /// panel and hands the picked hero to `onHeroSelected`. Null when the panel could not be made.
    class SingleHeroSelectPanelScript* CreateSingleHeroSelectPanel(const std::string& desc,
                                                                  const std::vector<HeroData*>& heroes,
                                                                  std::function<void(HeroData&)> onHeroSelected);

    // ---- team-select: the team selection panel (src/features/heroes/TeamSelectModes.cpp) ----
    /// The team selection panel from its template, not yet set up: only TeamSelectPanel's
    /// mode factories call it (they keep one panel open at a time). Null when it could not be made.
    class TeamSelectPanel* CreateTeamSelectPanel();

    // ---- team-upgrade: the team upgrade planner and the auto-battle panel ----
    // (src/features/heroes/TeamUpgradePanelTemplate.cpp, src/features/heroes/AutoBattlePanelTemplate.cpp)
    /// The planner of every upgrade the holdings afford for `heroes` (null entries skipped),
    /// "TRAIN_HERO" for fewer than two.
    class TeamUpgradePanel* CreateTeamUpgradePanel(const std::vector<HeroData*>& heroes);
    /// The auto-battle offer of a mastered campaign stage.
    class AutoBattlePanelScript* CreateCampaignAutoBattlePanel(const struct CampaignStageKey& stageKey);
    /// The auto-battle panel of a completed tower stage.
    class AutoBattlePanelScript* CreateDungeonAutoBattlePanel(const struct DungeonStageInfo& stageInfo);
    /// The auto-battle panel of a timed event's stage mastered with full stars; it closes at
    /// the event's end.
    class AutoBattlePanelScript* CreateGeneralizedEventAutoBattlePanel(
        std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> generalizedEventStageInfo);
    /// The team selection of a timed event's stage (src/features/heroes/TeamSelectModes.cpp): the
    /// chapter's capped heroes and the stage's lent hero, its requirements and energy checked;
    /// its start button plays it.
    class TeamSelectPanel* CreateGeneralizedEventStagePanel(
        std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> generalizedEventStageInfo);
    // ---- world-map: the campaign stage's team selection ----
    // (src/features/campaign/CampaignPanelFactories.cpp)
    /// The team selection of a campaign stage, whose start button plays it.
    class TeamSelectPanel* CreateMainCampaignStagePanel(class CampaignStageInfo& stageInfo);

    // ---- the store's screens (src/features/store/StoreScreenFactories.cpp) ----
    /// The special offers: the catalogue's special-offers tabs in a panel of their own.
    class SpecialOffersStorePanel* CreateSpecialOffersPanel();

    // ---- bundles: the bundle offer, one bundle, a milestone's bundle, tiered bundles ----
    // (src/features/store/BundlePanelFactories.cpp)
    /// The real-money bundles still on sale, one at a time; it closes itself when there is none.
    class BundlePopupPanelScript* CreateBundlePopupPanel();
    /// One bundle in a larger tile; it closes once that bundle is bought.
    class BundleInfoPanelScript* CreateBundleInfoPanel(std::shared_ptr<class BundleProduct> bundleProduct);
    /// The announcement of the milestone bundle `product` that `milestoneUnlockCriteria` unlocked.
    class BundleUnlockPopupPanelScript* CreateUnlockBundlePopupPanel(std::shared_ptr<class BundleProduct> product,
                                                                     const struct MilestoneUnlockCriteria& milestoneUnlockCriteria);
    /// A bundle's items over a buy button showing `price`, which runs `buyHandler` and closes
    /// (the product id is not used).
    class BundlePurchasePanelScript* CreateBundlePurchasePanelScript(const std::string& price, std::function<void()> buyHandler,
                                                                     const std::string& productID, const std::vector<Item>& items);
    /// The tiered bundle's heroes to choose from and the chosen hero's tier to buy.
    class SequentialBundleInfoPanel* CreateSequentialBundleInfoPanel(std::shared_ptr<class SequentialBundleContainer> bundles);
    /// An empty preview of reward tiles; its owner adds the tiles.
    class RewardPreviewPanelScript* CreateRewardPreviewPanel(const std::string& levelID, std::function<void()> onConfirm);

    // ---- reward-panels: the reward screen, the level-up panel and the end-of-battle panel ----
    // (src/features/store/RewardPanelFactories.cpp)
    /// The reward screen with the granted items; null, logged, for an empty list.
    class MainQuestRewardPanelScript* CreateRewardPanel(struct RewardPanelRequest request);
    /// The panel that closes a battle with `result`, waiting for its content.
    PanelScript* CreateEndGameRewardPanel(ServerAPI::CoreGame::ResultEnum result);
    /// Shows the battle's content on a panel of CreateEndGameRewardPanel (the tournament banner
    /// or the standard one); false, showing nothing, when `panel` is none.
    static bool DisplayEndGameResult(PanelScript* panel, const struct EndGameResultContent& content);
    /// The levels gained, their unlocks and rewards; `onCollectCallback` runs on collect.
    class PlayerLevelUpRewardPanelScript* CreatePlayerLevelUpRewardPanel(int previousLevel, int currentLevel,
                                                                         const std::vector<Item>& rewardList,
                                                                         std::function<void()> onCollectCallback,
                                                                         bool shouldFlyItems);

    // ---- reward-finder: where a hero's shards or a rune can be had ----
    // (src/features/store/RewardFindPanel.cpp)
    /// The stages and offers that give the item (Shard with a hero id, Rune with a rune id),
    /// with the progress toward `numRequired`; it closes itself once that many are owned
    /// unless `shouldFarmIndefinitely`.
    class RewardFindPanel* CreateRewardFindPanel(ItemType itemType, const std::string& id, int numRequired,
                                                 bool shouldFarmIndefinitely);

    // ---- chests: the chest panel and its odds (src/features/store/ChestPanelFactories.cpp) ----
    /// The chest product's panel: its contents, prices, free collection and bonus.
    class ChestInfoPanelScript* CreateChestInfoPanelScript(std::shared_ptr<class ChestProduct> chestProduct);
    /// The items of one reward pool with their chances; titled "BONUS_REWARDS_TITLE" for a
    /// bonus pool, else `productLocalizationKey`.
    class RewardPoolInfoPanelScript* CreateRewardPoolInfoPanel(const std::string& productLocalizationKey,
                                                               const class RewardPool& rewardPool, bool isBonusPool);
    /// The ad chest's tiers, its next reward and its watch button.
    class AdChestInfoPanelScript* CreateAdChestInfoPanelScript(std::shared_ptr<class ChestProduct> chestProduct);
    /// The rows of several reward pools (a chest's bonus pools), titled as the pool panel is.
    class RewardPoolsInfoPanelScript* CreateRewardPoolsInfoPanel(const std::string& productLocalizationKey,
                                                                 const std::vector<class RewardPool>& rewardPools,
                                                                 bool isBonusPool);
    /// The amounts one item of a pool comes in, each with its chance.
    class ChestContentsItemDisplayPanelScript* CreateChestContentsItemDisplayPanel(
        const class ChestContentsItem& chestContentsItem);

    // ---- dungeons: the attempt reset panel and a tower stage's team selection ----
    // (src/features/campaign/DungeonPanelFactories.cpp)
    /// The panel that buys today's dungeon attempts again; `onReset` runs after an accepted reset.
    class DungeonAttemptResetPanel* CreateDungeonAttemptResetPanel(const std::string& dungeonId,
                                                                   std::function<void()> onReset);
    /// The team selection of a tower stage, whose start button plays it.
    class TeamSelectPanel* CreateDungeonStagePanel(const struct DungeonStageInfo& stageInfo);

    // ---- gauntlet: the node panels, the potions and a stage node's team selection ----
    // (src/features/gauntlet/GauntletPanelFactories.cpp)
    /// The panel of a merchant, tavern or vault node.
    class GauntletMetaNodePanelScript* CreateGauntletMetaNodePanel(std::shared_ptr<class GauntletMetaGameNodeInfo> node);
    /// Every potion bought in the current run with its name and effect.
    class GauntletPotionsInventoryPanel* CreateGauntletPotionsInventoryPanel();
    /// The team selection of a stage node (the player's heroes under the tier's caps), whose
    /// start button plays it.
    class TeamSelectPanel* CreateGauntletStagePanel(std::shared_ptr<class GauntletStageNodeInfo> node);

    // ---- the battle's gauntlet stage effect ----
    // (src/ui/GauntletStageEffectDescriptionPanelScript.cpp)
    /// The description of the stage effect the battle's button shows.
    class GauntletStageEffectDescriptionPanelScript* CreateGauntletStageEffectDescriptionPanel(
        const struct GauntletStageEffect& effect);

    // ---- store-popups: boosts, the daily login calendar, store confirmations ----
    // (src/ui/StorePopupPanelFactories.cpp)
    /// The time-stone refill; `onComplete` runs when it closes.
    class TimeStoneBoostPanelScript* CreateTimeStoneBoostPanelScript(std::function<void()> onComplete);
    /// The legendary-hero event's and the holiday event's energy refills; `onComplete` runs
    /// when the panel closes.
    class LegendaryHeroEventEnergyBoostPanelScript* CreateLegendaryHeroEventEnergyBoostPanelScript(
        std::function<void()> onComplete);
    class HolidayEventEnergyBoostPanelScript* CreateHolidayEventEnergyBoostPanelScript(std::function<void()> onComplete);
    /// The month's login calendar, its claim button and the reward in focus.
    class DailyLoginPanelScript* CreateDailyLoginPanelScript();
    /// The confirmation of a daily-deal refresh of the tab titled `tabTitleLocalizationKey`:
    /// its price (warning colour when not `canAfford`) and "REFRESH", which runs
    /// `buyButtonAction` and closes the panel. The caller's action decides what an
    /// unaffordable refresh does.
    class DailyDealRefreshConfirmationPanelScript* CreateDailyDealRefreshConfirmationPanel(
        bool canAfford, const std::string& tabTitleLocalizationKey, int diamondAmount,
        std::function<void()> buyButtonAction);
    /// The diamond packs for real money (src/features/store/StorePopupHooks.cpp); null, with the
    /// pending purchase confirmed again, while the platform holds one.
    class DiamondPurchasePanelScript* CreateDiamondPurchasePanel();

    // ---- options: the options panel and the language picker (src/ui/options/) ----
    /// The options of the menus (`isPanelInMetaGame`) or of a battle of `battleGameType`, whose
    /// retire and restart entries hand their result to `endBattle`; null when it could not be made.
    class OptionsPanel* CreateOptionsPanel(bool isPanelInMetaGame,
                                           std::function<void(ServerAPI::CoreGame::ResultEnum)> endBattle = {},
                                           GameType battleGameType = GameType::None);
    /// The languages that have texts, each asking before it restarts the game in it.
    class LanguageSelectPanel* CreateLanguageSelectPanel();

    // ---- profile-practice: icons, the player profile, practice and team presets ----
    // (src/features/heroes/IconPanelTemplate.cpp, PlayerInfoPanelTemplate.cpp, TeamPresetPanelTemplate.cpp,
    // src/devtools/PracticeModeTemplate.cpp)
    /// The icon picker over `iconObjects` (sprites of `collectionData`), `currentSelectedIconID`
    /// chosen; save hands the chosen icon to `onSaveButtonDelegate`. Null, logged, for an
    /// empty list.
    class IconPanelScript* CreateIconPanelScript(const std::string& currentSelectedIconID,
                                                 std::function<void(const class IconObject&)> onSaveButtonDelegate,
                                                 const std::string& collectionData,
                                                 const std::vector<class IconObject>& iconObjects);
    /// A player's profile; `spawnedFromGuild` shows the officer buttons, `teamTypeToShow`
    /// (MainGame or Tournament) picks the team shown.
    class PlayerInfoPanelScript* CreatePlayerInfoPanel(const class PlayerInfo& playerInfo, bool spawnedFromGuild,
                                                       GameType teamTypeToShow);
    /// The practice panel; `isPlayTestMode` logs every battle's end to "playtest.log".
    class PracticeModePanelScript* CreatePracticePanel(bool isPlayTestMode);
    /// The one team preset panel of the run (made on first use, else moved to the front) after Init.
    class TeamPresetPanel* CreateTeamPresetPanel();
    /// That panel, once made; it is hidden, never destroyed, when closed.
    engine::Handle<class TeamPresetPanel> currentTeamPresetPanel;

    // ---- account: the account, name, rate, social media, support and update-history panels ----
    // (src/ui/account/; the account flows of AccountFlows.h set the account panel's mode)
    static constexpr const char* kSocialMediaTemplate = "Moulds/SocialMediaPanel";
    /// An account panel without a mode: only the account flows call it.
    class AccountPanelScript* CreateAccountPanel();
    /// The new name, `oldName` as its placeholder; its button keeps a valid name.
    class EditPlayerNamePanelScript* CreateEditPlayerNamePanel(const std::string& oldName);
    /// The rating request, `triggerPoint` naming what opened it ("Options", "2-5").
    class RateGamePanelScript* CreateRateGamePanel(const std::string& triggerPoint);
    /// The buttons of the game's social media pages.
    PanelScript* CreateSocialMediaPanel();
    /// Player support; an unregistered account gets the must-register alert instead.
    class SupportPanel* CreateSupportPanel();
    /// The release notes, newest version first as the document lists them.
    class UpdateHistoryPanel* CreateUpdateHistoryPanel();
    // ---- the objectives and the inbox (src/features/events/) ----
    /// The objectives panel, filled (Init).
    Objectives::ObjectivesPanel* CreateObjectivePanel();
    /// The inbox panel, empty: its opener fills it with the messages (InboxPanel::Init).
    Inbox::InboxPanel* CreateInboxPanel();

private:
    static bool IsIgnored(const PanelScript& panel);
    AlertPanelScript* CreateAlert(const char* templatePath, const DialogRequest& request);

    std::vector<engine::Handle<PanelScript>> allPanels_;
    bool nativePanelShowing_ = false;
    int screenBlockerId_ = 0;
};
