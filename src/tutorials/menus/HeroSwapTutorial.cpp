#include "src/tutorials/menus/HeroSwapTutorial.h"

#include "engine/core/RunState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/TutorialTargets.h"

void HeroSwapTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed) return;
    // A registry outside a run of the game (no spine) initializes without its hook.
    if (!engine::RunState::HasCurrent()) return;
    if (GameController* spine = GameController::instance())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] {
            gameLoaded_.Reset();
            // A player who already has more heroes than a team holds knows the swap.
            HeroModel* heroes = HeroModel::instance();
            if (heroes && int(heroes->GetAllUnlockedHeroes().size()) > ServerVarsModel::MaxHerosPerTeam)
                Registry().SkipTutorial(ID());
        });
}

void HeroSwapTutorial::Activate() {
    // Asked again while it runs: the running steps stop and start over, one routine only.
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    if (!tutorialHand_) {
        TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
        if (!hand) {
            Registry().ResetTutorial(ID());
            return;
        }
        tutorialHand_ = engine::Handle<TutorialHandView>(hand);
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->MoveDarkScreen(DARK_SCREEN_Z);
        hand->PlayClickHereAnimation();
    }
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("HeroSwapTutorial"));
    routines_->StartRoutine(StartTutorial());
}

engine::Routine HeroSwapTutorial::StartTutorial() {
    co_await engine::WaitFrames(1);  // the panel fills its cards after it announced itself
    if (!TutorialTargets::TeamSelectButton()) {
        EndUnfinished(NO_PANEL);
        co_return;
    }
    bool tapped = co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::TeamSelectAvailableHeroCard, 180);
    if (!tapped) {
        EndUnfinished(NO_CARD);
        co_return;
    }
    tapped = co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::TeamSelectUpgradeButton, 180);
    if (!tapped) {
        EndUnfinished(NO_UPGRADE);
        co_return;
    }
    // A tutorial ended some other way while the player was at it is not completed by its last
    // step: the registry logs "Tutorial<HeroSwap> is not active" and changes nothing.
    const bool ended = Status != TutorialStatus::Active;
    Registry().CompleteTutorial(ID(), false);
    if (ended) CleanUp();
}

void HeroSwapTutorial::EndUnfinished(const char* why) {
    // A player who starts the battle or leaves before the tap has only passed the lesson by;
    // a target missing from a team selection still open is a fault.
    if (TutorialTargets::TeamSelectButton())
        ZVDebug::LogError(std::string(why) + ": the tutorial ends, to run again at the next such team selection");
    else
        ZVDebug::Log("[HeroSwapTutorial] the team selection closed before the tap: the tutorial ends, to run again at "
                     "the next such team selection");
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
}

void HeroSwapTutorial::CleanUp() {
    gameLoaded_.Reset();
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
}
