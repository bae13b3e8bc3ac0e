#pragma once
// The one screen on which the player picks the heroes for a battle. Every game mode opens it
// through its own factory (campaign, dungeon, tournament, timed event, gauntlet node, and the
// team-preset editor, which starts no battle); the factory fills in what the mode shows (the
// sign, the cost, the requirement banners, the enemies, the rewards) and ends in one common
// set-up that builds the hero list and the team slots.
//
// The slots' items hold the team being edited; the `Team` record changes only when the select
// or back button saves it. Every change of the slots is announced on TeamChangedDelegate, and
// the panel's own reactions (the team sets, the buttons, the leader, the hero items' states)
// subscribe to it in a fixed order, so each sees the slots as they are after the change.
//
// A select press that passes every check is taken once: from then on the select button does
// nothing, so a second press while the battle is being started neither saves the team again
// nor calls the opener's action a second time. The panel stays on screen until the next game
// state change (the switch to the battle) and then closes.
//
// The files: TeamSelectPanel.cpp (creation, common set-up, sign, enemies, rewards, tabs,
// closing), TeamSelectModes.cpp (the factories and their playability checks),
// TeamSelectChecks.cpp (the select and back buttons, warnings, saving, button looks),
// TeamSelectHeroList.cpp (hero items, sorting, membership, leader, assignable slots),
// TeamSelectPanelTemplate.cpp (the template).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/CampaignStageKey.h"
#include "src/foundation/ScheduledCallback.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/HeroData.h"
#include "src/model/Item.h"
#include "src/model/Team.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/TeamSelectHeroItem.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class AssignableSkillListItem;
class PlayerModel;
class TeamSelectSlot;
class TeamSelectSlotItem;
class TeamSelectSlotRow;
class TeamUpgradeButton;
class ZVText;
struct DungeonStageInfo;
class GauntletStageNodeInfo;
struct TournamentStageInfo;
namespace GeneralizedEvents {
class GeneralizedEventChapterInfo;
class GeneralizedEventStageInfo;
}  // namespace GeneralizedEvents
enum class GameState : int;

class TeamSelectPanel : public PanelScript {
public:
    ZV_NESTED_ENUM(PanelMode, int, Campaign = 0, Dungeon = 1, Tournament = 2, Gauntlet = 3, GeneralizedEvent = 4)

    /// Heroes are the hero model's records, as the hero items and slot figures read them.
    using HeroPtr = HeroData*;
    using HeroList = std::vector<HeroData*>;
    using TeamAction = std::function<void(Team&)>;
    using PlayabilityCheck = std::function<bool()>;

    /// A dungeon's or an event chapter's demand for heroes of one tag.
    struct HeroTagRequirement {
        std::string RequiredTag;
        int RequiredCount = 0;
        std::string LocalizedRequiredTag;  ///< "HERO_TAG_" + tag, localized when built
    };
    /// A bonus hero's (HP multiplier, damage multiplier, bonus tag, dungeon id); only dungeons fill it.
    struct HeroBonus {
        float HPMultiplier = 1;
        float DamageMultiplier = 1;
        std::string BonusTag;
        std::string DungeonId;
    };

    static constexpr const char* kTemplate = "TeamSelectPrefab";
    /// The names a player's tap (and a test) finds: the select button, and each hero item
    /// (kHeroItemPrefix + hero id).
    static constexpr const char* kSelectButtonName = "SelectButton";
    static constexpr const char* kBackButtonName = "BackButton";
    static constexpr const char* kSortButtonName = "SortButton";
    static constexpr const char* kRequirementButtonName = "RequirementButton";
    static constexpr const char* kHeroItemPrefix = "TeamSelectHero_";

    static constexpr PanelMode UpgradeDisabledModes[] = {PanelMode::Gauntlet, PanelMode::GeneralizedEvent};
    static constexpr HeroSortingType unusedHeroSortingTypes[] = {HeroSortingType::Stamina, HeroSortingType::Shards,
                                                                 HeroSortingType::Star, HeroSortingType::PowerLevel,
                                                                 HeroSortingType::Rarity};
    static constexpr engine::Color TAB_TEXT_COLOR_SELECTED{0.964f, 0.858f, 0.67f, 1};
    static constexpr engine::Color TAB_TEXT_COLOR_UNSELECTED{1, 1, 1, 0.33f};
    static constexpr engine::Color LeaderBonusTagAdditiveColour{0.4f, 0.28f, 0, 1};
    static constexpr engine::Color genericBannerColour{0.36f, 0.27f, 0.25f, 1};
    static constexpr int MAX_ENEMIES_COUNT = 4;
    static constexpr int TOURNAMENT_MAX_REWARD_ITEMS = 3;
    static constexpr float TEAM_GLOW_ALPHA = 0.25f;
    static constexpr float FULL_ALPHA = 1;
    static constexpr float HALF_ALPHA = 0.5f;
    static constexpr int GAUNTLET_HERO_REQUIREMENT = 1;

    // The localization ids of the checks and warnings (titles; each description is the
    // title's stem + "_DESC").
    static constexpr const char* REQUIRED_HEROES_MISSING_LOCALIZATION_KEY = "REQUIRED_HEROES_MISSING_TITLE";
    static constexpr const char* UNUSABLE_HEROES_SELECTED_LOCALIZATION_KEY = "UNUSABLE_HEROES_SELECTED_TITLE";
    static constexpr const char* LEADER_LIMIT_LOCALIZATION_KEY = "LEADER_LIMIT_TITLE";
    static constexpr const char* MISSING_HEROES_LOCALIZATION_KEY = "MISSING_HEROES_IN_TEAM";
    static constexpr const char* ASSIGNABLE_SLOT_OPEN_LOCALIZATION_KEY = "ASSIGNABLE_SLOT_OPEN_TITLE";
    static constexpr const char* UPGRADE_AVAILABLE_LOCALIZATION_KEY = "UPGRADE_AVAILABLE_TITLE";
    static constexpr const char* UNDERLEVELED_HEROES_LOCALIZATION_KEY = "UNDERLEVELED_HEROES_TITLE";
    static constexpr const char* TOURNAMENT_NOT_PLAYABLE_LOCALIZATION_KEY = "TOURNAMENT_NOT_PLAYABLE_TITLE";
    static constexpr const char* INSUFFICIENT_STAMINA_TITLE = "INSUFFICIENT_STAMINA_TITLE";
    static constexpr const char* Error_14006 = "Error_14006";
    static constexpr const char* EVENT_REQUIREMENT_TITLE_LOCALIZATION_KEY = "EVENT_REQUIREMENT_TITLE";
    static constexpr const char* EVENT_REQUIREMENT_DESC_LOCALIZATION_KEY = "EVENT_REQUIREMENT_DESC";
    static constexpr const char* REQUIREMENT_STARS_LOCALIZATION_KEY = "REQUIREMENT_STARS";
    static constexpr const char* REQUIREMENT_HERO_ID_LOCALIZATION_KEY = "REQUIREMENT_HERO_ID";
    static constexpr const char* REQUIREMENT_HERO_TAG_COUNT_LOCALIZATION_KEY = "REQUIREMENT_HERO_TAG_COUNT";

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> heroesTabButton, rewardsTabButton;
    engine::Handle<ZVText> heroesTabButtonText, rewardsTabButtonText;
    engine::Handle<engine::SpriteRenderer> heroesTabButtonSprite, rewardsTabButtonSprite;
    engine::Handle<engine::GameObject> heroesTabContent, rewardsTabContent;
    engine::Handle<engine::Clickable> backButton, selectButton, sortButton, rewardsButton, upgradeButton;
    engine::Handle<engine::SpriteRenderer> selectButtonSprite, upgradeButtonSprite;
    engine::Handle<ZVText> selectButtonText, selectButtonEnergyText, sortButtonText, rewardsButtonText;
    engine::Handle<engine::GameObject> upgradeButtonBadge;
    /// Shown outside the control group of the upgrade flow and the modes without upgrades.
    engine::Handle<TeamUpgradeButton> teamUpgradeButton;
    engine::Handle<engine::Clickable> heroRequirementButton;
    engine::Handle<ZVText> requirementsLabelText;
    /// The team row; the common set-up builds its slots and figures (heroSlots, heroSlotItems).
    engine::Handle<TeamSelectSlotRow> slotRow;
    std::vector<engine::Handle<TeamSelectSlot>> heroSlots;
    std::vector<engine::Handle<TeamSelectSlotItem>> heroSlotItems;
    engine::Handle<engine::SpriteRenderer> teamGlow;
    std::vector<engine::Handle<AssignableSkillListItem>> assignableActiveSkillSlots, assignablePassiveSkillSlots;
    engine::Handle<engine::SpriteRenderer> priorityHeroesBannerSprite;
    engine::Handle<ZVText> priorityHeroesBannerText, noPriorityHeroesText, otherHeroesBannerText;
    engine::Handle<engine::GameObject> priorityHeroesContainer, otherHeroesBanner, otherHeroesContainer;
    engine::Handle<engine::GameObject> requiredHeroesBannerGo, requiredHeroesContainerGo;
    engine::Handle<engine::GameObject> unusableHeroesBannerGo, unusableHeroesContainerGo;
    // The gauntlet's sections: the player's heroes that may fight and the tavern's recruits.
    engine::Handle<engine::GameObject> allowedHeroesBanner, allowedHeroesContainer;
    engine::Handle<engine::GameObject> allowedTavernHeroesBanner, allowedTavernHeroesContainer;
    engine::Handle<ZVText> allowedHeroesBannerText, allowedTavernHeroesBannerText;
    engine::Handle<engine::GameObject> rewardsGridGo, rewardsListGo, rewardsGridParentTransform;
    engine::Handle<ZVText> rewardsLabelText;
    engine::Handle<engine::GameObject> enemyRow;  ///< the enemy items' parent
    engine::Handle<engine::GameObject> signGO, signStarsContainer;
    engine::Handle<ZVText> signText, enemyLevelSignText;
    std::vector<engine::Handle<engine::SpriteRenderer>> signStars;

    // ---- the factories: each returns the new panel, null when it could not be made ----
    /// A campaign stage: the energy on the top bar, the stage's number and stars, its
    /// enemies and rewards; the select button saves the team and runs `onTeamSelect`.
    static TeamSelectPanel* CreateCampaignPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                const CampaignStageInfo& stageInfo, const CampaignStageData& stageData,
                                                TeamAction onTeamSelect);
    /// A dungeon stage: the tag of the day as a requirement and bonus, an attempt as cost.
    static TeamSelectPanel* CreateDungeonPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                               const DungeonStageInfo& dungeonStageInfo, TeamAction onTeamSelect);
    /// A tournament stage: an attempt as cost, no rewards grid.
    static TeamSelectPanel* CreateTournamentPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                  const TournamentStageInfo& tournamentStageInfo,
                                                  TeamAction onTeamSelect);
    /// A timed event's stage: the event's energy on the top bar and as cost, the chapter's
    /// star and tag requirements and the lent hero (`requiredHeroes` must all be in the team)
    /// checked before the energy; it closes at the event's end. Null for a stage whose event
    /// or chapter is unknown.
    static TeamSelectPanel* CreateGeneralizedEventPanel(
        std::shared_ptr<Team> team, HeroList availableHeroes, HeroList requiredHeroes,
        std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stageInfo, TeamAction onTeamSelect);
    /// A gauntlet node: stamina as cost and a sorting type; a team may be smaller than the slots.
    static TeamSelectPanel* CreateGauntletPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                const GauntletStageNodeInfo& gauntletStageNodeInfo,
                                                TeamAction onTeamSelect);
    /// The team-preset editor: no battle, "Select Team" on the button; closes at once on select.
    static TeamSelectPanel* CreateTeamPreset(std::shared_ptr<Team> team, HeroList availableHeroes,
                                             TeamAction onTeamSelect, TeamAction onBackButtonClicked);

    /// The one open panel, or null.
    static TeamSelectPanel* Current();

    PanelMode Mode = PanelMode::Campaign;
    /// Raised on every change of the slots: (hero, added).
    engine::Event<HeroData*, bool> TeamChangedDelegate;

    // ---- team and list (TeamSelectHeroList.cpp) ----
    /// Chooses, stores and applies a sorting type: every hero item is re-placed in its
    /// section in that order and redrawn. O(n log n).
    void SetHeroSortingType(HeroSortingType type);
    HeroSortingType CurrentHeroSortingType() const { return currentHeroSortingType; }
    /// Puts the hero into `slot` (the first slot when null), replacing whoever is there.
    void AddHeroToTeam(HeroData* hero, TeamSelectSlotItem* slot, bool waitOneFrame);
    /// Empties the first slot holding the hero (by uuid); nothing when none does.
    void RemoveHeroFromTeam(HeroData* hero);
    /// A tap on a hero item: Available joins the team in the first empty slot (the first slot
    /// of a full team), Active leaves it, locked does nothing.
    void HeroItemTapped(TeamSelectHeroItem& item);
    /// The first slot item that holds no hero, or null when every one does.
    TeamSelectSlotItem* FirstEmptySlotItem() const;
    /// The hero of the first slot item that holds one, or null.
    HeroPtr GetHeroFromSlotItem() const;
    /// The slot item at `index`, the last one at or past the end; null without slot items.
    TeamSelectSlotItem* GetTeamSelectSlot(int index) const;
    /// The Available hero item with the lowest sibling index, or null.
    TeamSelectHeroItem* GetAvailableHeroItem() const;
    /// The first assignable active-skill slot and the first assignable trait slot, or null.
    AssignableSkillListItem* AssignableSkillSlot() const {
        return assignableActiveSkillSlots.empty() ? nullptr : assignableActiveSkillSlots.front().Get();
    }
    AssignableSkillListItem* AssignableTraitSlot() const {
        return assignablePassiveSkillSlots.empty() ? nullptr : assignablePassiveSkillSlots.front().Get();
    }
    /// Starts the hero swap tutorial on a campaign stage's selection whose slots are all filled
    /// while more heroes could play, once: when it is initialized and still Incomplete.
    void TryLaunchHeroSwapTutorial();
    /// The gauntlet node's required heroes (the tavern's copies, then the player's own), or
    /// none when the node names no hero or the panel is no gauntlet's.
    const std::optional<HeroList>& GauntletPriorityHeroes() const { return gauntletPriorityHeroes; }
    /// Every hero item in creation order with the section it was placed in.
    struct ListedHero {
        HeroData* hero;
        engine::Handle<TeamSelectHeroItem> item;
        engine::Handle<engine::GameObject> section;
    };
    const std::vector<ListedHero>& ListedHeroes() const { return listedHeroes; }
    /// The hero items by hero id (the first item of an id).
    const std::map<std::string, engine::Handle<TeamSelectHeroItem>, std::less<>>& HeroItems() const {
        return allHeroListItemsById;
    }
    /// The heroes in the slots, in slot order, null for an empty slot.
    HeroList SlotHeroes() const;
    /// Slot items that hold a hero >= max(1, min(unlocked heroes, MaxHerosPerTeam)).
    bool HeroSlotsFilled() const;
    /// The hero items whose state is usable (Available or Active).
    int CountUsableHeroes() const;
    /// Slot items whose hero carries the required tag.
    int GetHeroesWithRequiredTagCount() const;
    const std::vector<engine::Handle<TeamSelectSlot>>& HeroSlots() const { return heroSlots; }

    // ---- select and back (TeamSelectChecks.cpp) ----
    engine::Clickable* GetSelectButton() const { return selectButton.Get(); }
    /// The select button: the checks, the once-only warnings, then the completed press.
    void SelectButtonHandler();
    void BackButtonHandler();
    /// Writes every slot's hero (or none) into the team and makes it the last campaign team.
    void SaveCurrentTeam(Team& team);
    /// Restarts the routine that decides the select and potions buttons' looks after a frame.
    void UpdateButtonStatuses();
    /// Marks the panel closing (Current no longer finds it), then the base's destruction.
    void DestroyPanel() override;
    /// True once a select press has been completed: further presses do nothing.
    bool BattleStartTaken() const { return battleStartTaken; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// What a factory hands to the common set-up.
    struct CommonSetUp {
        std::shared_ptr<Team> team;
        HeroList availableHeroes;
        std::vector<EnemyBaseInfo> enemies;
        std::optional<std::vector<Item>> initialRewards, farmedRewards, limitedRewards;
        PlayabilityCheck playabilityCheck;
        TeamAction onTeamSelect;
        int baseLevel = 1;
        bool delayPanelDestruction = true;
        TeamAction onBackButtonClicked;
        std::optional<HeroList> requiredHeroes;
    };

    // TeamSelectPanel.cpp
    static TeamSelectPanel* CreatePanel(PanelMode mode);
    void InitPanelCommon(CommonSetUp setUp);
    void BuildSlots();
    void WireClicks();
    void ShowTeamUpgradeButton();
    void UpdateEnemyLevelSign(int baseLevel);
    void ShowEnemies(std::vector<EnemyBaseInfo> enemies, int baseLevel);
    void InitRewards();
    void SelectHeroTab();
    void SelectRewardsTab();
    void ShowSign(const std::string& text, std::optional<int> starsReceived);
    void ClaimTopBar(const class TopPlayerBarDisplayOptions& options);
    void DestroyPanelOnStateChange();

    // TeamSelectHeroList.cpp
    void ChooseStartingSortingType();
    void CreateHeroItems();
    TeamSelectHeroItem* CreateHeroItem(HeroData* hero, engine::GameObject& container,
                                       TeamSelectHeroItem::State state = TeamSelectHeroItem::State::Available);
    /// The gauntlet's locked, tavern and required-hero sections, after the player's own.
    void CreateGauntletHeroItems();
    /// Where a gauntlet hero goes: the others without stamina, the required section when it is
    /// a required hero, else `fallback`.
    engine::Handle<engine::GameObject> GauntletHeroContainer(const HeroData& hero,
                                                             const engine::Handle<engine::GameObject>& fallback) const;
    /// The required-hero banner: how many of the one required are in the team.
    void UpdateGauntletPriorityHeroText();
    void PlaceSavedTeam();
    void SubscribeReactions();
    void UpdateTeamHashSets(const HeroData* hero, bool isAdd);
    void TryUpdateLeader(const HeroData* hero, bool isAdd);
    void SetLeader(const HeroData& hero);
    void ClearLeader();
    void UpdateLeaderBonusVisuals();
    std::optional<std::string> LeaderBonusTagFor(const HeroData* hero) const;
    void UpdateAllTeamSelectHeroItemStates();
    void UpdateHeroTagRequirementText();
    void SetUpHeroTagRequirementPriorityHeroes(engine::Color bannerColour);
    void InitAssignableSkillSlots();
    void InitAssignableSkillSlotsForHero();
    void CountEmptyAssignableSlots();
    void SortButtonHandler();
    int CompareHeroes(const HeroData& h1, const HeroData& h2) const;
    const HeroBonus& BonusOf(const HeroData& hero) const;

    // TeamSelectModes.cpp
    /// The event requirements panel: the chapter's and the stage's requirements, each marked
    /// met or not by the slots.
    void ShowEventRequirements(const GeneralizedEvents::GeneralizedEventChapterInfo& chapter,
                               const GeneralizedEvents::GeneralizedEventStageInfo& stage);

    // TeamSelectChecks.cpp
    bool RunPreBattleChecks();
    void ShowAlert(const char* title);
    /// The warning dialog; its yes sets the player's `acceptedFlag` and starts the battle.
    void ShowWarning(const char* title, bool PlayerModel::*acceptedFlag);
    void CompletePress();
    void ApplyButtonStatuses();
    HeroList HeroesInSlotOrder() const;
    void InitButtons();
    void UpgradeButtonHandler();
    /// The leaders among `heroes`; a team holds one. O(heroes).
    static int LeaderCount(const HeroList& heroes);

    static std::vector<EnemyBaseInfo> StageEnemies(std::string_view stageId);

    // ---- state ----
    HeroSortingLocation heroSortingLocation = HeroSortingLocation::TeamSelectGeneral;
    HeroSortingType currentHeroSortingType = HeroSortingType::Rarity;
    std::vector<HeroSortingType> heroSortingTypes;
    int topBarDisplayOptionsId = -1;
    float enemyBonusMultiplier = 1;
    std::string stageID;  ///< the hero items' completion marks; empty for none

    CommonSetUp setUp;
    std::vector<std::string> openingHeroIds;  ///< slot order, empty for an empty slot
    bool battleStartTaken = false;
    bool closing = false;

    std::set<std::string, std::less<>> unusableHeroUuids, priorityHeroUuids, priorityHeroIds, teamUuids, teamIds;
    std::map<std::string, engine::Handle<TeamSelectHeroItem>, std::less<>> allHeroListItemsById;
    std::vector<ListedHero> listedHeroes;
    // The gauntlet's lists, set by its factory: every hero it offered before the node's checks,
    // the required heroes, the tavern's recruits this node allows and those it does not.
    HeroList allUnlockedGauntletHeroes;
    std::optional<HeroList> gauntletPriorityHeroes;
    std::string gauntletRequiredHeroId;  ///< the hero the node names; empty for none
    HeroList gauntletAllowedTavernHeroes, gauntletLockedTavernHeroes;
    std::map<const HeroData*, HeroBonus> allBonusHeroes;
    std::optional<std::string> leaderHeroUuid;
    std::vector<std::string> leaderSkillTags;
    std::optional<HeroTagRequirement> heroTagRequirement;
    int assignedActiveSlotCount = 0, assignedPassiveSlotCount = 0, unusedAssignableSlots = 0;

    std::vector<engine::Handle<engine::GameObject>> rewardTiles;
    /// Closes an event's panel at the event's end.
    ScheduledCallback eventEndCallback;
    std::vector<engine::Subscription> reactions;      ///< on TeamChangedDelegate, in order
    std::vector<engine::Subscription> subscriptions;  ///< on the models and the buttons
    std::vector<engine::Subscription> assignableSlotSubscriptions;
    std::vector<engine::Subscription> stateChangeSubscription;
    engine::RoutineHandle buttonStatusRoutine;
};

/// Registers TeamSelectPrefab's builder. Start-up calls it once.
void RegisterTeamSelectPanelTemplate();
