#include "src/composition/GameRegistrations.h"


#include "src/app/AppRegistrations.h"
#include "src/battle/controller/BattleToolkitHooks.h"
#include "src/composition/SpinePanels.h"
#include "src/devtools/PracticePanels.h"
#include "src/devtools/BattleSelfTest.h"
#include "src/devtools/TestButtonPanelScript.h"
#include "src/devtools/TestButtonsPanel.h"
#include "src/devtools/editor/Simulator.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/composition/FeatureHooks.h"
#include "src/composition/MenuTutorialTargets.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/campaign/OfflineCampaignLedger.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/features/gauntlet/GauntletPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/StorePanels.h"
#include "src/ui/AlertPanels.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/controller/BattleAchievements.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/GauntletHeroEffects.h"
#include "src/battle/effects/LavaFieldEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/presentation/BattleMusic.h"
#include "src/battle/presentation/HUD.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/composition/GameScenes.h"
#include "src/devtools/PracticeModePanelScript.h"
#include "src/features/events/EventOfflineAnswers.h"
#include "src/features/events/dialogs/DialogSystemController.h"
#include "src/features/gauntlet/GauntletOfflineAnswers.h"
#include "src/features/store/RewardPanelTemplates.h"
#include "src/features/store/StoreMenu.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/model/ModelRegistrations.h"
#include "src/net/NetRegistrations.h"
#include "src/ui/StorePopupTemplates.h"
#include "src/features/heroes/TipManager.h"
#include "src/ui/account/AccountAreaPanels.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRegistrations.h"
#include "src/tutorials/battle/TutorialActiveSkillAoeDamage.h"

void RegisterGameHooks() {
    RegisterServerVarsView();
    RegisterModelRequests();
    RegisterGuildRequests();
    RegisterTournamentRequests();
    RegisterTextLocalization();
    RegisterSaveHooks();
    RegisterRateGamePrompt();
    RegisterLostBattleTips();
    RegisterHudCameraLookup();
    RegisterHudTransitionRoot();
    Dialog::RegisterDialogRunningQuery();
    RegisterStoreScroller();
    RegisterStoreShownTabIds();
    RegisterStageRewardTiles();
    RegisterFeatureHooks();
}

namespace {

// Offline, each feature answers its own requests after the common rules, in this order.
void RegisterOfflineAnswers() {
    RegisterStoreOfflineAnswers();
    RegisterGauntletOfflineAnswers();
    RegisterEventOfflineAnswers();
    RegisterCampaignOfflineAnswers();
}

// The classes that design data names: abilities, enemy kinds, effects, skills and power-ups.
// Every run registers them: a class registry takes the same class again without a change, and
// the skills' description methods are the run's.
void RegisterBattleClasses() {
    RegisterEnemyAbilityClasses();
    EnemyFactory::RegisterEnemyClasses();
    RegisterStatusEffectClasses();
    RegisterBuffEffectClasses();
    RegisterPassiveSkillClasses();
    RegisterDamageOverTimeEffectClasses();
    RegisterGauntletHeroEffectClasses();
    RegisterPowerUpClasses();
    RegisterLavaFieldEffectClasses();
    Tutorials::RegisterTutorialSkillClasses();
}

}  // namespace

void RegisterGameServices() {
    RegisterGameHooks();
    // The hooks that last one engine run: the spine's into the panels, the toolkit's into the battle.
    InstallSpinePanels();
    RegisterBattleToolkitHooks();
    // The battle's rules for the models below it: what a whole game counts and plays.
    RegisterBattleAchievements();
    RegisterBattleMusicRule();
    RegisterOfflineAnswers();
    // The features' panels by id, for the layers below that open them.
    RegisterUiPanels();
    RegisterHeroPanels();
    RegisterStorePanels();
    RegisterCampaignPanels();
    RegisterGauntletPanels();
    RegisterPracticePanels();
    RegisterStageEditorPanels();
    RegisterSimulatorTestButtons();
    RegisterBattleSelfTestButtons();
    RegisterTestButtonPanelOperations();
    RegisterTestButtonsPanels();
    GeneralizedEventActions::InstallEventImagePrefetch();
}

void RegisterGameContent() {
    RegisterGameTemplates();
    RegisterPracticeModeTemplates();
    RegisterStageEditorTemplates();
    RegisterTestButtonsTemplates();
    RegisterBattleClasses();
    // The run's tutorial registry, made here before the first load reads its statuses.
    RegisterTutorials(TutorialModel::OfRun());
    InstallMenuTutorialTargets();
}

void RegisterGame() {
    RegisterGameServices();
    RegisterGameContent();
}
