#include "src/tutorials/CoreGameTutorial.h"

#include <algorithm>

#include "engine/app/Engine.h"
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

CoreGameTutorial::CoreGameTutorial(const Row& row)
    : row_(row), parameters_{{std::string(GameParameterTags::StageIDTag), std::string(row.stageId)}} {
    if (row_.showBossBanner) parameters_.Set(ShownBossBannerKey, *row_.showBossBanner);
}

void CoreGameTutorial::Init() {
    Tutorial::Init();
    const auto* groups = InstanceManager::GetInstance<ABTestingModel>();
    if (groups && groups->OpeningSequenceAbTestGroup == ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence) {
        Registry().SkipTutorial(ID());
        return;
    }
    // The first battle's completion completes the other three: a save that has it without
    // them (a run ended between their marks) goes on as that completion would have, rather
    // than at a later battle.
    if (ID() != TutorialID::CoreGame1 && Registry().IsTutorialComplete(TutorialID::CoreGame1)) {
        Registry().SkipTutorial(ID());
        return;
    }
    if (row_.startsAfter != TutorialID::None && !Registry().IsTutorialComplete(row_.startsAfter)) return;
    // Without a running game (a registry on its own) there is nothing to wait for.
    GameController* spine = engine::Engine::HasCurrent() ? GameController::instance() : nullptr;
    if (spine) gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

void CoreGameTutorial::CleanUp() { gameLoaded_.Reset(); }

void CoreGameTutorial::GameLoadedHandler() {
    gameLoaded_.Reset();
    Registry().ActivateTutorial(ID());
}

void CoreGameTutorial::Activate() {
    if (row_.music != MusicEnum::None) AudioManager::PlayMusic(row_.music, row_.musicIntro);
    // The callbacks hold the run's registry, not this tutorial: a restart makes new tutorials.
    TutorialModel& registry = Registry();
    const TutorialID id = ID();
    GameController* spine = GameController::instance();
    const bool started =
        spine && Tutorials::StartTutorialBattle(
                     *spine, id, parameters_,
                     [&registry, id] {
                         // A skip of every tutorial may have completed it first.
                         if (!registry.IsTutorialComplete(id)) registry.CompleteTutorial(id, false);
                     },
                     [&registry, id](bool completed) {
                         if (!completed && !registry.IsTutorialComplete(id)) LeftUnfinished(registry, id);
                         if (registry.IsTutorialComplete(id)) HandOver(registry);
                     });
    if (!started) LeftUnfinished(registry, id);
}

void CoreGameTutorial::LeftUnfinished(TutorialModel& registry, TutorialID id) {
    // A battle left or refused before its lesson ends holds nothing back: the tutorial waits,
    // incomplete, for the next start.
    registry.DeactivateTutorialStatus(id);
    registry.ResetTutorial(id);
}

void CoreGameTutorial::HandOver(TutorialModel& registry) {
    for (const CoreGameTutorial::Row& row : kOpeningBattles)
        if (!registry.IsTutorialComplete(row.id)) {
            registry.ActivateTutorial(row.id);
            return;
        }
    const auto& all = registry.AllTutorials();
    const bool guided = std::any_of(all.begin(), all.end(), [](const auto& t) { return t->ID() == TutorialID::InitialBattle; });
    if (guided) registry.ActivateTutorial(TutorialID::InitialBattle);
}

void CoreGameTutorial::Complete() {
    // The first opening battle teaches what the other three would: they complete with it.
    if (ID() != TutorialID::CoreGame1) return;
    for (TutorialID later : {TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
        Registry().CompleteTutorial(later, true);
}
