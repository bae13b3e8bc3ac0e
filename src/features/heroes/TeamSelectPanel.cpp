// TeamSelectPanel: creation and the one-panel rule, the common set-up every factory ends in,
// the enemy level sign, the enemy row, the rewards, the tabs, the sign and closing.

#include "src/features/heroes/TeamSelectPanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageDesignInfo.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/StageRewardTiles.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/TeamSelectEnemyItem.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "src/features/heroes/TeamUpgradeButton.h"
#include "src/features/heroes/HeroPanels.h"

namespace {
// The four sprite names below are passed to SetSprite with panelparts::kSpriteCollection, so each
// must match a sprite in that collection.
constexpr const char* kStarFilled = "iconStageStarFill";
constexpr const char* kStarEmpty = "iconStageStarEmpty";
constexpr const char* kTabSelected = "bgTeamSelectTabSelected";
constexpr const char* kTabUnselected = "bgTeamSelectTab";
// ShowEnemies leaves enemies with this tag out of the row, and puts those with the boss tag first.
constexpr std::string_view kPawnTag = "Pawn";
constexpr std::string_view kBossTag = "Boss";
}  // namespace

// ---- creation ------------------------------------------------------------------------------

TeamSelectPanel* TeamSelectPanel::Current() {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return nullptr;
    // A panel already marked closing can still be in this list, because it is removed only at the
    // frame's end. Skipping it keeps a dying panel from being returned as the open one.
    for (PanelScript* panel : panels->GetAllPanels())
        if (auto* teamSelect = dynamic_cast<TeamSelectPanel*>(panel); teamSelect && !teamSelect->closing)
            return teamSelect;
    return nullptr;
}

TeamSelectPanel* TeamSelectPanel::CreatePanel(PanelMode mode) {
    if (TeamSelectPanel* open = Current()) {
        // Its listeners go first, so that none of them runs during the teardown.
        open->reactions.clear();
        open->DestroyPanel();
    }
    // The result can be null, so a caller has to test it before use. Mode is set here, ahead of
    // InitPanelCommon, because BuildSlots reads it to choose the upgrade rule and the gauntlet
    // form of the row.
    TeamSelectPanel* panel = HeroPanels::CreateTeamSelectPanel();
    if (panel) panel->Mode = mode;
    return panel;
}

void TeamSelectPanel::Awake() {
    PanelScript::Awake();
    // Takes every member of the enum in table order and drops those in unusedHeroSortingTypes. A
    // sorting type added to the enum therefore appears in this list unless it is excluded there as
    // well.
    for (const auto& member : EnumTableOf<HeroSortingType>().Members())
        if (const auto type = static_cast<HeroSortingType>(member.value);
            std::find(std::begin(unusedHeroSortingTypes), std::end(unusedHeroSortingTypes), type) ==
            std::end(unusedHeroSortingTypes))
            heroSortingTypes.push_back(type);
    // The handlers capture this panel, so their subscriptions are kept in a member that OnDestroy
    // clears. The two slot steps run in the same order as in InitPanelCommon: the slots first,
    // then the hero's part.
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(player->LevelXPChangedDelegate.Subscribe([this](const ItemManifest&) {
            InitAssignableSkillSlots();
            InitAssignableSkillSlotsForHero();
        }));
    if (HeroModel* heroModel = HeroModel::instance())
        subscriptions.push_back(
            heroModel->HeroXPLevelChangedDelegate.Subscribe([this](HeroData&) { UpdateButtonStatuses(); }));
}

void TeamSelectPanel::OnDestroy() {
    // While the game is quitting, only the base's OnDestroy runs; dropping the subscriptions, the
    // top bar and the event callback is skipped.
    if (!GameController::isGameQuitting()) {
        reactions.clear();
        subscriptions.clear();
        stateChangeSubscription.clear();
    }
    PanelScript::OnDestroy();
    if (GameController::isGameQuitting()) return;
    // A panel that never went through ClaimTopBar passes the initial id of -1 here.
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    eventEndCallback.Cancel();
}

void TeamSelectPanel::DestroyPanel() {
    // Set before the base runs, so that anything its teardown triggers no longer finds this panel
    // through Current.
    closing = true;
    PanelScript::DestroyPanel();
}

void TeamSelectPanel::ClaimTopBar(const TopPlayerBarDisplayOptions& options) {
    // Only one id is kept, so this is for one call per panel: a second would overwrite the first
    // id, and OnDestroy could then remove only the later option.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(options);
}

// ---- the common set-up ---------------------------------------------------------------------

void TeamSelectPanel::InitPanelCommon(CommonSetUp commonSetUp) {
    // The argument is moved from here, so every later step has to read the member.
    setUp = std::move(commonSetUp);
    InitAssignableSkillSlots();
    UpdateEnemyLevelSign(setUp.baseLevel);
    InitButtons();
    ChooseStartingSortingType();
    // The slots come before the hero items and the saved team, since PlaceSavedTeam needs slot
    // items to fill.
    BuildSlots();
    CreateHeroItems();
    // Subscribed first, so the team sets are up to date when the later reactions run, and before
    // PlaceSavedTeam, so that heroes placed from the saved team are counted too.
    reactions.push_back(TeamChangedDelegate.Subscribe(
        [this](HeroData* hero, bool isAdd) { UpdateTeamHashSets(hero, isAdd); }));
    reactions.push_back(TeamChangedDelegate.Subscribe([this](HeroData*, bool) { UpdateButtonStatuses(); }));
    UpdateButtonStatuses();
    ShowTeamUpgradeButton();
    PlaceSavedTeam();
    InitAssignableSkillSlotsForHero();
    UpdateHeroTagRequirementText();
    // A snapshot of the team as the panel opened, so it must follow PlaceSavedTeam. Each slot
    // gives one entry: heroes a and c around an empty slot give "a", "", "c".
    for (const HeroData* hero : HeroesInSlotOrder()) openingHeroIds.push_back(hero ? hero->id() : std::string());
    // Moves the enemy list out of setUp, so nothing after this line may rely on setUp.enemies.
    ShowEnemies(std::move(setUp.enemies), setUp.baseLevel);
    // Passes the current type back in for the sake of the re-placing and redrawing it does, which
    // needs the hero items to exist.
    SetHeroSortingType(currentHeroSortingType);
    InitRewards();
    if (heroesTabButtonText) heroesTabButtonText->SetText("HEROES");
    if (rewardsTabButtonText) rewardsTabButtonText->SetText("REWARDS");
    if (rewardsLabelText) rewardsLabelText->SetText("POSSIBLE_REWARDS");
    if (selectButtonText) selectButtonText->SetText("BATTLE");
    WireClicks();
    SelectHeroTab();
    SubscribeReactions();
}

void TeamSelectPanel::BuildSlots() {
    if (!slotRow) return;
    // Set before Build, and read again by ShowTeamUpgradeButton, which therefore has to run after
    // this method.
    slotRow->upgradesDisabled = std::find(std::begin(UpgradeDisabledModes), std::end(UpgradeDisabledModes), Mode) !=
                                std::end(UpgradeDisabledModes);
    slotRow->Build(ServerVarsModel::MaxHerosPerTeam, Mode == PanelMode::Gauntlet);
    slotRow->gameObject().SetLayerRecursively(gameObject().Layer());  // the figures made by Build
    // Both lists are emptied and refilled together, so the item at an index always belongs to the
    // slot at the same index.
    heroSlots.clear();
    heroSlotItems.clear();
    for (TeamSelectSlot* slot : slotRow->HeroSlots()) {
        heroSlots.emplace_back(slot);
        heroSlotItems.emplace_back(slot->Item());
    }
}

// Outside the upgrade flow's control group and the modes without upgrades; the button reads
// its campaign gate as it wakes, and every team change re-lights it a frame later.
void TeamSelectPanel::ShowTeamUpgradeButton() {
    const ABTestingModel* ab = ABTestingModel::instance();
    if (!teamUpgradeButton || !ab || ab->UpgradeFlowAbTestGroup == ABTestingModel::UpgradeFlowAbTestGroups::Control ||
        (slotRow && slotRow->upgradesDisabled))
        return;
    teamUpgradeButton->gameObject().SetActive(true);
    // Hands over the slots made by BuildSlots; run earlier, the button would get an empty list.
    teamUpgradeButton->Init(heroSlots);
    reactions.push_back(TeamChangedDelegate.Subscribe([this](HeroData*, bool) {
        if (teamUpgradeButton) teamUpgradeButton->RestartUpdateUpgradeStatusCoroutine();
    }));
}

void TeamSelectPanel::WireClicks() {
    // Skips a button the template did not set. The clicks go into subscriptions, not reactions, so
    // clearing the reactions in CreatePanel leaves them connected until OnDestroy.
    auto on = [this](const engine::Handle<engine::Clickable>& button, std::function<void()> action) {
        if (button) subscriptions.push_back(button->onClick.Subscribe(std::move(action)));
    };
    on(heroesTabButton, [this] { SelectHeroTab(); });
    on(rewardsTabButton, [this] { SelectRewardsTab(); });
    on(selectButton, [this] { SelectButtonHandler(); });
    on(backButton, [this] { BackButtonHandler(); });
    on(sortButton, [this] { SortButtonHandler(); });
    on(upgradeButton, [this] { UpgradeButtonHandler(); });
    // The template draws no rewards button: the rewards tab shows the same three groups.
}

// ---- sign and enemies ----------------------------------------------------------------------

void TeamSelectPanel::ShowSign(const std::string& text, std::optional<int> starsReceived) {
    if (signText) signText->SetText(text);
    // No value hides the stars, while a value of 0 shows them all empty.
    heroparts::SetActive(signStarsContainer, starsReceived.has_value());
    if (!starsReceived) return;
    // With 2 stars received, the sprites at index 0 and 1 are filled and the rest are empty. A
    // count above the number of sprites just fills them all.
    for (size_t i = 0; i < signStars.size(); ++i)
        if (signStars[i])
            signStars[i]->SetSprite(panelparts::kSpriteCollection, int(i) < *starsReceived ? kStarFilled : kStarEmpty);
}

void TeamSelectPanel::UpdateEnemyLevelSign(int baseLevel) {
    if (!enemyLevelSignText) return;
    // The sign shows the converted level, while ShowEnemies hands the unconverted base level to
    // its items. A result of 0 or less hides the sign.
    const int level = FormulasModel::GetEnemyDisplayLevel(baseLevel);
    enemyLevelSignText->gameObject().SetActive(level > 0);
    enemyLevelSignText->SetText(ServerVarsModel::ShowFullEnemyLvText
                                    ? LocalizationModel::GetFormattedString("ENEMY_LEVEL", level)
                                    : std::to_string(level));
}

std::vector<EnemyBaseInfo> TeamSelectPanel::StageEnemies(std::string_view stageId) {
    StageDesignModel* designs = StageDesignModel::instance();
    // An empty id, an absent model or a stage without a design all end in an empty list, which
    // ShowEnemies accepts.
    StageDesignModel::DesignPtr design = designs && !stageId.empty() ? designs->GetStageDesignInfo(stageId) : nullptr;
    return design ? design->UniqueEnemyInfos() : std::vector<EnemyBaseInfo>();
}

// Adds items without emptying the row first, so it is meant to run once per panel.
void TeamSelectPanel::ShowEnemies(std::vector<EnemyBaseInfo> enemies, int baseLevel) {
    if (!enemyRow) return;
    // Pawns go before the cut below, so they never take one of the places.
    std::erase_if(enemies, [](const EnemyBaseInfo& enemy) { return StageDesignInfo::HasTag(enemy, kPawnTag); });
    // Bosses come first, then higher tournament points, and ties keep their incoming order. A boss
    // with 10, A with 50, B with 50, C with 80 and D with 20 become boss, C, A, B, and the cut to
    // four drops D.
    std::stable_sort(enemies.begin(), enemies.end(), [](const EnemyBaseInfo& a, const EnemyBaseInfo& b) {
        const bool bossA = StageDesignInfo::HasTag(a, kBossTag), bossB = StageDesignInfo::HasTag(b, kBossTag);
        if (bossA != bossB) return bossA;
        return a.TournamentPoints() > b.TournamentPoints();
    });
    if (enemies.size() > size_t(MAX_ENEMIES_COUNT)) enemies.erase(enemies.begin() + MAX_ENEMIES_COUNT, enemies.end());
    for (const EnemyBaseInfo& enemy : enemies) {
        engine::GameObject* made = engine::Templates::Instantiate(TeamSelectEnemyItem::kTemplate, &enemyRow->transform());
        if (!made) continue;
        made->SetLayerRecursively(enemyRow->Layer());  // drawn through the panel's camera
        // The multiplier is read as each item is made, so a factory has to set it before calling
        // InitPanelCommon.
        if (auto* item = made->GetComponent<TeamSelectEnemyItem>()) item->Init(enemy, baseLevel, enemyBonusMultiplier);
    }
}

// ---- rewards and tabs ----------------------------------------------------------------------

void TeamSelectPanel::InitRewards() {
    // Without any group, the grid and the list stay as the template left them. A group that is
    // present but empty still counts and shows the grid.
    if (!setUp.initialRewards && !setUp.farmedRewards && !setUp.limitedRewards) return;
    heroparts::SetActive(rewardsGridGo, true);
    heroparts::SetActive(rewardsListGo, false);
    // Tiles from an earlier call are destroyed before their handles are dropped, so a repeated
    // call does not double the rewards.
    for (engine::Handle<engine::GameObject>& tile : rewardTiles)
        if (tile) engine::Destroy(tile.Get());
    rewardTiles.clear();
    if (!rewardsGridParentTransform) return;
    engine::GameObject& grid = *rewardsGridParentTransform;
    auto add = [&](const std::optional<std::vector<Item>>& items, StageRewardKind kind) {
        if (!items) return;
        for (const Item& item : *items) {
            engine::GameObject* tile = StageRewardTiles::Create(grid.transform(), item, kind);
            if (!tile) continue;
            tile->SetLayerRecursively(grid.Layer());  // drawn through the panel's camera
            rewardTiles.push_back(tile->handle());
        }
    };
    // The order of these calls is the order in which tiles are made: two first-time items, no
    // limited group and three farmed items give five tiles, the first two marked FirstTime.
    add(setUp.initialRewards, StageRewardKind::FirstTime);
    add(setUp.limitedRewards, StageRewardKind::Limited);
    add(setUp.farmedRewards, StageRewardKind::Farmed);
}

// Writes both tabs in full and does not look at the previous choice, so it also serves as the
// starting state in InitPanelCommon.
void TeamSelectPanel::SelectHeroTab() {
    if (heroesTabButtonText) heroesTabButtonText->SetColour(TAB_TEXT_COLOR_SELECTED);
    if (rewardsTabButtonText) rewardsTabButtonText->SetColour(TAB_TEXT_COLOR_UNSELECTED);
    if (heroesTabButtonSprite) heroesTabButtonSprite->SetSprite(panelparts::kSpriteCollection, kTabSelected);
    if (rewardsTabButtonSprite) rewardsTabButtonSprite->SetSprite(panelparts::kSpriteCollection, kTabUnselected);
    heroparts::SetActive(heroesTabContent, true);
    heroparts::SetActive(rewardsTabContent, false);
}

// The mirror of SelectHeroTab: a part added to one has to be set in the other, or it keeps its old
// look after a switch.
void TeamSelectPanel::SelectRewardsTab() {
    if (heroesTabButtonText) heroesTabButtonText->SetColour(TAB_TEXT_COLOR_UNSELECTED);
    if (rewardsTabButtonText) rewardsTabButtonText->SetColour(TAB_TEXT_COLOR_SELECTED);
    if (heroesTabButtonSprite) heroesTabButtonSprite->SetSprite(panelparts::kSpriteCollection, kTabUnselected);
    if (rewardsTabButtonSprite) rewardsTabButtonSprite->SetSprite(panelparts::kSpriteCollection, kTabSelected);
    heroparts::SetActive(heroesTabContent, false);
    heroparts::SetActive(rewardsTabContent, true);
}

// ---- closing -------------------------------------------------------------------------------

void TeamSelectPanel::DestroyPanelOnStateChange() {
    if (!stateChangeSubscription.empty()) return;  // one handler, however many presses
    GameController* spine = GameController::instance();
    if (!spine) return;
    // The subscription goes with the panel, which DestroyPanel removes at the frame's end.
    stateChangeSubscription.push_back(spine->GameStateChangedDelegate.Subscribe([this](GameState) { DestroyPanel(); }));
}
