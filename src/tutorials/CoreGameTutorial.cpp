#include "src/tutorials/CoreGameTutorial.h"

#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/battle/TutorialBattleStarter.h"

const CoreGameTutorial::Row kOpeningBattles[4] = {
    {TutorialID::CoreGame1, "Tutorial1", std::nullopt, TutorialID::None, "Tutorial1", MusicEnum::TutorialMusic, true},
    {TutorialID::CoreGame2, "Tutorial1", std::nullopt, TutorialID::CoreGame1, "Tutorial2", MusicEnum::None, false},
    {TutorialID::CoreGame3, "Tutorial3", true, TutorialID::CoreGame2, "Tutorial3", MusicEnum::TutorialMusic, false},
    {TutorialID::CoreGame4, "Tutorial4", false, TutorialID::CoreGame3, "Tutorial4", MusicEnum::BossMusic, false},
};

void CoreGameTutorial::Init() {
    Tutorial::Init();
    const auto* groups = InstanceManager::GetInstance<ABTestingModel>();
    if (groups && groups->OpeningSequenceAbTestGroup == ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence) {
        Registry().SkipTutorial(ID());
        return;
    }
    parameters_ = engine::Dictionary{{std::string(GameParameterTags::StageIDTag), std::string(row_.stageId)}};
    if (row_.showBossBanner) parameters_.Set(ShownBossBannerKey, *row_.showBossBanner);
    if (row_.startsAfter != TutorialID::None && !Registry().IsTutorialComplete(row_.startsAfter)) return;
    // A new game opens on the opening only once the player can skip it. // waits: TutorialHUD
}

void CoreGameTutorial::Activate() {
    if (row_.music != MusicEnum::None) AudioManager::PlayMusic(row_.music, row_.musicIntro);
    GameController* spine = GameController::instance();
    if (!spine) return;
    Tutorials::StartTutorialBattle(*spine, ID(), parameters_, [this] { Registry().CompleteTutorial(ID(), false); }, {});
}

void CoreGameTutorial::Complete() {
    // The first opening battle teaches what the other three would: they complete with it.
    if (ID() != TutorialID::CoreGame1) return;
    for (TutorialID later : {TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
        Registry().CompleteTutorial(later, true);
}
