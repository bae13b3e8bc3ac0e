/*
 * Activate prepares the hand, raises the top bar's depth and starts a one-step routine on a host
 * object; the tap completes the tutorial, and anything absent goes through EndUnfinished. CleanUp
 * undoes the whole preparation and can be called at any point, even when only part of it was done.
 */
#include "src/tutorials/menus/HeroUnlockTeamSelectTutorial.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/TutorialTargets.h"

void HeroUnlockTeamSelectTutorial::Activate() {
    // Asked again while it runs: the running step stops and starts over.
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    // A repeated start keeps the existing hand and replaces only the routine's host.
    if (!tutorialHand_) {
        TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
        if (!hand) {
            EndUnfinished("no tutorial hand");
            return;
        }
        tutorialHand_ = engine::Handle<TutorialHandView>(hand);
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->MoveDarkScreen(DARK_SCREEN_Z);
        hand->PlayClickHereAnimation();
    }
    // The flag keeps a repeated start from moving the bar twice, and stays false while there is no
    // bar, so a later start tries again.
    if (!topBarMoved_)
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) {
            bar->SetZPosition(TOP_BAR_Z);
            topBarMoved_ = true;
        }
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("HeroUnlockTeamSelectTutorial"));
    routines_->StartRoutine(StartTutorial());
}

engine::Routine HeroUnlockTeamSelectTutorial::StartTutorial() {
    co_await engine::WaitFrames(1);  // the panel fills its cards after it announced itself
    if (!TutorialTargets::TeamSelectButton()) co_return EndUnfinished(NO_PANEL);
    const bool tapped = co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::TeamSelectAvailableHeroCard, 180);
    if (!tapped) co_return EndUnfinished(NO_CARD);
    Registry().CompleteTutorial(ID());
}

// The routine calling this runs on the host that CleanUp destroys; destruction waits for the
// frame's end, so the registry calls after it are still made.
void HeroUnlockTeamSelectTutorial::EndUnfinished(const char* why) {
    ZVDebug::LogError(std::string(why) + ": the tutorial ends, to run again when it is next started");
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
}

void HeroUnlockTeamSelectTutorial::CleanUp() {
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
    // The bar is restored only if this tutorial moved it, and the flag is cleared even when the
    // bar has since gone.
    if (std::exchange(topBarMoved_, false))
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
}
