/*
 * Turns an objective's Go destination into navigation: picks a stage, dungeon, store section or
 * hero from the models, then drives the menu that shows it. RunGo is the dispatcher, and
 * OpenHeroPanel is called with a hero the objective has chosen. Stage functions share one path:
 * FindStage or a campaign lookup picks the stage, ShownMap brings up the Main tab, and OpenStage
 * asks the map to open it. The bool result travels back unchanged through most of these layers, so
 * a refusal low down reaches the Go button.
 */
#include "src/features/events/objectives/ObjectiveGoActions.h"

#include "src/features/campaign/DungeonActions.h"
#include "src/features/campaign/DungeonMenu.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/gauntlet/GauntletActions.h"
#include "src/features/store/StoreMenu.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/DungeonModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroData.h"
#include "src/model/MainCampaignModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/account/AccountFlows.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/campaign/CampaignPanels.h"

namespace Objectives {

namespace {

// False when there is no tab menu or its handler refuses; callers stop there and touch no screen
// behind the tab.
bool SwitchTab(Tab tab) {
    TabMenu* menu = TabMenu::instance();
    return menu && menu->SwitchTabHandler(tab);
}

/// The world map on the Main tab, or null.
WorldMapPanel* ShownMap() {
    // The switch comes first, so a refused tab gives null and the map is not used.
    if (!SwitchTab(Tab::Main)) return nullptr;
    return WorldMenu::MapOfTabMenu();
}

bool OpenStage(const CampaignStageInfo& stage, bool autoBattle) {
    WorldMapPanel* map = ShownMap();
    return map && map->TryOpenStage(stage, autoBattle);
}

/// The first stage of the difficulty, in campaign order, that `pick` accepts; or the last one
/// with `last`.
template <typename Pick>
const CampaignStageInfo* FindStage(const MainCampaignModel& campaign, DifficultyType difficulty, bool last, Pick pick) {
    // With matches at positions 3, 7 and 12, the result is 3 without `last` and 12 with it; no
    // match leaves null.
    const CampaignStageInfo* found = nullptr;
    for (const CampaignStageInfo* stage : campaign.GetAllCampaignStages()) {
        if (!stage || stage->StageKey.DifficultyIndex != int(difficulty) || !pick(*stage)) continue;
        found = stage;
        if (!last) break;
    }
    return found;
}

// AutoBattleUnlocked serves as the test for full stars. Locked stages are left out, as they cannot
// be opened to earn any.
bool LacksStars(const CampaignStageInfo& stage) { return stage.StageUnlocked() && !stage.AutoBattleUnlocked(); }
bool HasFullStars(const CampaignStageInfo& stage) { return stage.AutoBattleUnlocked(); }

// Stands for no unlocked stage, so it equals no real area in the comparisons below.
int AreaOf(const CampaignStageData* data) { return data ? data->StageKey.AreaIndex : -1; }

}  // namespace

bool OpenLatestCampaignStage() {
    WorldMapPanel* map = ShownMap();
    if (!map) return false;
    // The map moves to the latest stage before opening it; true means the map was reached.
    map->SwitchToLatestStageUnlocked();
    map->OpenLatestStage();
    return true;
}

bool OpenStarsStage() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return false;
    const CampaignStageInfo* normal = FindStage(*campaign, DifficultyType::Normal, false, LacksStars);
    const CampaignStageInfo* heroic = FindStage(*campaign, DifficultyType::Heroic, false, LacksStars);
    // The Heroic ladder is the one to climb when it lags behind in an area of its own while
    // the Normal one is still in the area the player has reached.
    const int lastHeroicArea = AreaOf(campaign->GetLastStageUnlocked(DifficultyType::Heroic, false));
    const int lastNormalArea = AreaOf(campaign->GetLastStageUnlocked(DifficultyType::Normal, false));
    // Example: Heroic lacks stars in area 2 with area 4 reached, and Normal lacks them in area 6,
    // its last area: Heroic wins. Were the Normal stage in area 5 with 6 reached, Normal would
    // win.
    const bool takeHeroic = heroic && lastHeroicArea != heroic->StageKey.AreaIndex &&
                            (!normal || normal->StageKey.AreaIndex == lastNormalArea);
    const CampaignStageInfo* chosen = takeHeroic ? heroic : normal;
    if (chosen) return OpenStage(*chosen, false);
    ZVDebug::LogError("Objective must be set up incorrectly as they need stars they can't get.");
    OpenLatestCampaignStage();
    return true;
}

bool OpenAutoBattleStage() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return false;
    // The first step that finds a stage decides the result: if the map refuses that stage, later
    // steps are not tried.
    if (const CampaignStageInfo* stage = FindStage(*campaign, DifficultyType::Normal, true, HasFullStars))
        return OpenStage(*stage, true);
    if (DungeonModel* dungeons = DungeonModel::instance(); dungeons && dungeons->AreDungeonsUnlocked)
        if (const std::optional<DungeonStageInfo> stage = dungeons->GetLeastProgressedOpenDungeonAutoBattleStage()) {
            // The menu opens after a stage is found, so a search without result does not move the
            // player to the dungeons.
            DungeonMenu* menu = DungeonActions::TryGoToDungeonMenu();
            return menu && menu->TryOpenStage(*stage, true);
        }
    if (const CampaignStageInfo* stage = FindStage(*campaign, DifficultyType::Heroic, true, HasFullStars))
        return OpenStage(*stage, true);
    // Last resort: area 0, stage 0 on Normal, opened for normal play since no stage with full
    // stars was found.
    const CampaignStageInfo* first = campaign->GetStageInfo(0, int(DifficultyType::Normal), 0);
    return first && OpenStage(*first, false);
}

bool OpenHeroicStage() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return false;
    const CampaignStageData* last = campaign->GetLastStageUnlocked(DifficultyType::Heroic, false);
    if (!last) last = campaign->GetLastStageUnlocked(DifficultyType::Normal, false);
    // The unlock query yields stage data, while OpenStage needs the CampaignStageInfo, so the key
    // is looked up again.
    const CampaignStageInfo* stage = last ? campaign->GetStageInfo(last->StageKey) : nullptr;
    return stage && OpenStage(*stage, false);
}

bool OpenDungeonNextStage() {
    DungeonModel* dungeons = DungeonModel::instance();
    if (!dungeons) return false;
    if (!dungeons->AreDungeonsUnlocked) {
        DungeonActions::CreateDungeonLockedPanel();
        return false;
    }
    DungeonMenu* menu = DungeonActions::TryGoToDungeonMenu();
    if (!menu) return false;
    // The dungeon is selected before its stage panel goes up. Without a next stage the menu alone
    // still counts as navigation.
    menu->OpenLeastProgressedDungeon();
    if (const std::optional<DungeonStageInfo> next = dungeons->GetLeastProgressedOpenDungeonNextStage())
        CampaignPanels::CreateDungeonStagePanel(*next);
    return true;
}

bool OpenStoreDailyDeal(Currency currency) {
    if (!SwitchTab(Tab::Store)) return false;
    // Scrolling is an extra: once the tab has switched, the result is true even if the store menu
    // is not found.
    if (StoreMenu* store = StoreMenu::OfTabMenu()) store->ScrollToDailyDealCurrency(currency);
    return true;
}

bool OpenStoreChests() {
    if (!SwitchTab(Tab::Store)) return false;
    if (StoreMenu* store = StoreMenu::OfTabMenu()) store->ScrollToElement(StoreElement::Chests);
    return true;
}

bool OpenHeroPanel(HeroData* hero) {
    if (!SwitchTab(Tab::Hero)) return false;
    HeroMenu* menu = HeroMenu::OfTabMenu();
    if (!menu) {
        ZVDebug::LogError("Null error finding heroMenu for Objective Go Button");
        return false;
    }
    // A null hero takes the same exit as a missing card. True therefore guarantees a non-null
    // hero, which HeroObjectiveData::HandleGoButton relies on when it dereferences the pointer
    // afterwards.
    HeroListItem* card = hero ? menu->GetHeroListItem(hero) : nullptr;
    if (!card) {
        ZVDebug::LogError("Null error finding HeroListItem for Objective Go Button");
        return false;
    }
    menu->HeroItemPressedHandler(*card);
    return true;
}

// Keep this in step with the cases of RunGo that return false outright; a destination added to one
// list belongs in the other.
bool GoLeadsSomewhere(ObjectiveGo go) {
    return go != ObjectiveGo::None && go != ObjectiveGo::GuildTab && go != ObjectiveGo::Tournament;
}

bool RunGo(ObjectiveGo go) {
    switch (go) {
        case ObjectiveGo::None:
        case ObjectiveGo::GuildTab:
        case ObjectiveGo::Tournament: return false;
        case ObjectiveGo::LatestStage: return OpenLatestCampaignStage();
        case ObjectiveGo::StarsStage: return OpenStarsStage();
        case ObjectiveGo::AutoBattle: return OpenAutoBattleStage();
        case ObjectiveGo::HeroicStage: return OpenHeroicStage();
        case ObjectiveGo::StoreDailyDeal: return OpenStoreDailyDeal(Currency::SoftCurrency);
        case ObjectiveGo::StoreChests: return OpenStoreChests();
        case ObjectiveGo::HeroTab: return SwitchTab(Tab::Hero);
        case ObjectiveGo::Gauntlet: {
            GauntletModel* gauntlet = GauntletModel::instance();
            return gauntlet && GauntletActions::StartGauntletButtonClicked(*gauntlet);
        }
        case ObjectiveGo::Account: return AccountFlows::OpenAccountPanel() != nullptr;
    }
    // Reached just by a value outside the enumerators; the switch has no default.
    return false;
}

}  // namespace Objectives
