/*
 * Tells InstanceManager which singleton classes the game has and in what order they are to be
 * made. DeclareAllSingletons first declares each class under a name, in no meaningful order, then
 * sorts the declarations by each name's position in kCreationOrder, which CreationRank looks up.
 * Adding a class therefore takes two edits: a Declare call and an entry in the list, spelled
 * alike. The offline ledgers are made last, outside InstanceManager, because their place behind
 * the singletons matters to the save.
 */
#include "src/composition/SingletonCatalog.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "src/app/ABTestingModel.h"
#include "src/composition/GameLaunchPanelManager.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/foundation/GameModel.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/HUD.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/model/DungeonModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/features/events/OfflineEventLedger.h"
#include "src/features/battle_pass/OfflineBattlePassLedger.h"
#include "src/features/gauntlet/OfflineGauntletLedger.h"
#include "src/features/events/dialogs/DialogModel.h"
#include "src/features/events/inbox/InboxModel.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/campaign/OfflineCampaignLedger.h"
#include "src/model/GauntletModel.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/TournamentModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/ZVTime.h"
#include "src/model/AchievementModel.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/EnemyModel.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PerkModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/PowerUpModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/MilestoneUnlockModel.h"
#include "src/model/TeamModel.h"
#include "src/model/TerrainModel.h"
#include "src/net/AccountModel.h"
#include "src/net/AdsModel.h"
#include "src/net/AnalyticsController.h"
#include "src/net/ServerAPI.h"
#include "src/ui/GameNotificationsController.h"
#include "src/ui/ObjectPooler.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/UiSkinModel.h"

namespace {

// Start-up creates the singletons in this order; a class joins the game by being declared
// in DeclareAllSingletons below, and takes its place from this list whatever the order of
// the declarations. Names without a class yet are the subsystems still to come.
// ServerVarsModel comes first: every model that reads a tunable must find the document's
// values already applied, on the first start as after a restart. The play scene makes it
// before its panels, which create the models they show as they wake (GameScenes.cpp). CoreGameController makes
// the battle's machinery as it wakes (BattleMachinery.h), where the catalogue once made it.
constexpr auto kCreationOrder = std::to_array<std::string_view>({
    "ServerVarsModel", "AnalyticsController",
    "AudioController", "AudioManager", "CoreGameController", "TotemSubphaseController", "StageDesignModel", "DungeonModel",
    "GameLaunchPanelManager", "GameModel", "ZVAnimText", "ZVTime",
    "GuildChatMessageController", "GuildMenu", "GuildModel",
    "GuildRuneDonationModel", "HUD",
    "LocalizationModel", "MainCameraScript", "MilestoneUnlockModel", "ABTestingModel",
    "AccountModel", "AdsModel", "StoreChestsModel", "GameNotificationsController", "OptionsController",
    "DailyLoginRewardsModel", "EnemyModel", "AchievementModel", "HeroModel", "HeroSkillModel",
    "TeamModel", "InventoryResponseHandler", "PerkModel",
    "FreeEnergyModel", "PlayerModel", "PotionModel", "PowerUpModel", "RuneModel",
    "ScrollModel", "StoreModel", "TerrainModel", "ObjectPooler", "PanelModel",
    "SaveModel", "SchedulerModel", "ScoreCounter", "ScreenBlocker", "ServerAPI",
    "TouchController", "TransitionAnimation", "TutorialModel", "EnemyHUD", "TabMenu",
    "MainCampaignModel", "TutorialFiringScript", "TutorialGameController", "ObjectiveModel", "InboxModel",
    "GauntletModel", "GeneralizedEventModel", "DialogModel", "UiSkinModel", "TournamentModel"});

// A name's rank is its index in kCreationOrder: "ServerVarsModel" gives 0, "GameModel" 9 and
// "TournamentModel", the last of the 64 names, 63. Names that no class is declared under still
// take up an index, which leaves the relative order of the others unchanged.
size_t CreationRank(std::string_view name) {
    auto it = std::find(kCreationOrder.begin(), kCreationOrder.end(), name);
    // The assert catches a declared class that was left out of the list, or spelled differently
    // there. Where asserts are compiled out, such a name gets the rank 64, the length of the list,
    // and so sorts behind all the listed ones.
    assert(it != kCreationOrder.end() && "a singleton class missing from the creation order");
    return size_t(it - kCreationOrder.begin());
}

}  // namespace

// The order of the Declare calls carries no meaning, since the sort below replaces it; to change
// when a class is made, move its name in kCreationOrder instead. The string given here is what the
// sort sees, not the C++ type.
void DeclareAllSingletons() {
    // Starts from an empty set, so that declarations from an earlier call are not kept beside the
    // new ones.
    InstanceManager::ClearDeclarations();
    InstanceManager::Declare<ServerVarsModel>("ServerVarsModel");
    InstanceManager::Declare<AnalyticsController>("AnalyticsController");
    // Declared third but ranked 9, so after the sort it comes behind AudioController, which is
    // declared later and ranked 2.
    InstanceManager::Declare<GameModel>("GameModel");
    InstanceManager::Declare<LocalizationModel>("LocalizationModel");
    InstanceManager::Declare<AccountModel>("AccountModel");
    InstanceManager::Declare<OptionsController>("OptionsController");
    InstanceManager::Declare<AudioController>("AudioController");
    InstanceManager::Declare<AudioManager>("AudioManager");
    InstanceManager::Declare<PanelModel>("PanelModel");
    // An example of how far the sort can move a class: declared tenth, it ranks 62, and only
    // TournamentModel comes after it.
    InstanceManager::Declare<UiSkinModel>("UiSkinModel");
    InstanceManager::Declare<SaveModel>("SaveModel");
    InstanceManager::Declare<SchedulerModel>("SchedulerModel");
    InstanceManager::Declare<ABTestingModel>("ABTestingModel");
    InstanceManager::Declare<ScreenBlocker>("ScreenBlocker");
    InstanceManager::Declare<TouchController>("TouchController");
    InstanceManager::Declare<TransitionAnimation>("TransitionAnimation");
    InstanceManager::Declare<GameLaunchPanelManager>("GameLaunchPanelManager");
    InstanceManager::Declare<ServerAPI>("ServerAPI");
    InstanceManager::Declare<ZVTime>("ZVTime");
    InstanceManager::Declare<InventoryResponseHandler>("InventoryResponseHandler");
    InstanceManager::Declare<PerkModel>("PerkModel");
    InstanceManager::Declare<ScrollModel>("ScrollModel");
    // PlayerModel stands above HeroModel here, yet it ranks 35 against 29, so HeroModel is created
    // first.
    InstanceManager::Declare<PlayerModel>("PlayerModel");
    InstanceManager::Declare<HeroModel>("HeroModel");
    InstanceManager::Declare<HeroSkillModel>("HeroSkillModel");
    InstanceManager::Declare<PotionModel>("PotionModel");
    InstanceManager::Declare<RuneModel>("RuneModel");
    InstanceManager::Declare<TeamModel>("TeamModel");
    InstanceManager::Declare<EnemyModel>("EnemyModel");
    InstanceManager::Declare<StageDesignModel>("StageDesignModel");
    InstanceManager::Declare<DungeonModel>("DungeonModel");
    InstanceManager::Declare<MainCampaignModel>("MainCampaignModel");
    InstanceManager::Declare<GauntletModel>("GauntletModel");
    InstanceManager::Declare<GuildModel>("GuildModel");
    InstanceManager::Declare<GuildRuneDonationModel>("GuildRuneDonationModel");
    InstanceManager::Declare<GuildChatMessageController>("GuildChatMessageController");
    InstanceManager::Declare<GeneralizedEventModel>("GeneralizedEventModel");
    InstanceManager::Declare<TournamentModel>("TournamentModel");
    // Declared 39th but created fifth, with rank 4: it comes ahead of the hero, player and panel
    // models, so code that runs as it wakes cannot count on those having been made by the
    // catalogue.
    InstanceManager::Declare<CoreGameController>("CoreGameController");
    InstanceManager::Declare<HUD>("HUD");
    InstanceManager::Declare<PowerUpModel>("PowerUpModel");
    InstanceManager::Declare<TerrainModel>("TerrainModel");
    InstanceManager::Declare<DailyLoginRewardsModel>("DailyLoginRewardsModel");
    InstanceManager::Declare<AchievementModel>("AchievementModel");
    InstanceManager::Declare<FreeEnergyModel>("FreeEnergyModel");
    InstanceManager::Declare<ObjectPooler>("ObjectPooler");
    InstanceManager::Declare<MainCameraScript>("MainCameraScript");
    InstanceManager::Declare<StoreChestsModel>("StoreChestsModel");
    InstanceManager::Declare<StoreModel>("StoreModel");
    InstanceManager::Declare<MilestoneUnlockModel>("MilestoneUnlockModel");
    InstanceManager::Declare<GameNotificationsController>("GameNotificationsController");
    InstanceManager::Declare<AdsModel>("AdsModel");
    // The three classes from here on live in namespaces, but their names are given without them,
    // because kCreationOrder holds the bare names. "Objectives::ObjectiveModel" as the string
    // would not be found there.
    InstanceManager::Declare<Objectives::ObjectiveModel>("ObjectiveModel");
    InstanceManager::Declare<Inbox::InboxModel>("InboxModel");
    InstanceManager::Declare<Dialog::DialogModel>("DialogModel");

    // Has to stay below the last Declare: a class declared after it would not take part in the
    // sort. The listed names are all different, so no two of them share a rank and the result does
    // not depend on how the sort treats ties. Each comparison searches the list twice, a small
    // cost for 64 names at start-up.
    InstanceManager::SortDeclarations([](std::string_view a, std::string_view b) { return CreationRank(a) < CreationRank(b); });

    // The offline answers' ledgers last the engine's run and are saved with the game: made
    // here, before the first load. No singleton is declared after them, so as members of
    // the save with no place in the catalogue they keep the last places, in this order.
    OfflineStoreLedger::OfRun();
    // The returned ledgers are not used here; the calls matter for making them now, and in this
    // sequence. Swapping two of these lines swaps their places among the members of the save, and
    // a ledger added between them pushes the later ones back, so a new one belongs at the end.
    OfflineGauntletLedger::OfRun();
    OfflineEventLedger::OfRun();
    OfflineBattlePassLedger::OfRun();
    OfflineCampaignLedger::OfRun();
}
