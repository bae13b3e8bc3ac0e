/*
 * Leads the player by a pointing hand from the hero tab to the start of a battle for a missing
 * rune. Activate settles the hero and rune, then runs StartTutorial on a routine host, and each
 * tap in it goes through Step, which waits for a button and then moves the dark screen for the
 * next panel. A failed step has already called EndUnfinished, so the walk simply returns after
 * one. CleanUp undoes the hand, the host and the top bar's depth, and empties the handles that
 * mark a walk as running.
 */
#include "src/tutorials/heroes/FindingRunesTutorial.h"

#include <functional>
#include <set>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/RuneBaseInfo.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/TutorialTargets.h"

namespace Tutorials {

namespace {

constexpr const char* kNoHeroTab = "Null error finding hero TabScript in HeroUnlockTutorial tutorial";
// Also logged by Activate when no hero and rune can be chosen, before any card is looked for.
constexpr const char* kNoCard = "Null error finding heroWithRuneToBeFoundListItem in FindingRunesTutorial tutorial";
constexpr const char* kNoHeroPanel = "Null error finding heroInfoPanel in FindingRunes tutorial";
constexpr const char* kNoRunePanel = "Null error finding runeInfoPanel in FindingRunes tutorial";
constexpr const char* kNoFinder = "Null error finding rewardFindPanel in FindingRunes tutorial";
constexpr const char* kNoStage = "No unlocked stages available in FindingRunes tutorial";
constexpr const char* kNoBattlePanel = "Null error finding autoBattlePanel/teamSelectPanel in FindingRunes tutorial";

/// Frames until `ready`, for at most the click steps' wait for a target.
engine::Routine WaitAWhileFor(std::function<bool()> ready) {
    // Unscaled time keeps the limit running when game time is slowed or stopped. The routine does
    // not tell whether it ended by success or by timeout, so callers test their condition again
    // afterwards.
    const double until = engine::Time::Current().UnscaledTime() + MenuTutorials::TARGET_WAIT_SECONDS;
    while (!ready() && engine::Time::Current().UnscaledTime() < until) co_await engine::WaitFrames(1);
}

}  // namespace

bool FindingRunesTutorial::RuneIsAvailableInCampaign(std::string_view runeID) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return false;
    // One unlocked stage is enough; null entries are passed over, and with no campaign model the
    // rune counts as unavailable.
    for (const CampaignStageInfo* stage : campaign->GetAllStageInfoWithFarmReward(ItemType::Rune, runeID))
        if (stage && stage->StageUnlocked()) return true;
    return false;
}

HeroData* FindingRunesTutorial::FindHeroForRuneTutorial(std::string& runeToUse) {
    runeToUse.clear();
    HeroModel* heroes = HeroModel::instance();
    const RuneModel* runes = RuneModel::instance();
    if (!heroes || !runes) return nullptr;
    // Remembers the runes no unlocked stage drops, so a rune wanted by three heroes has its stages
    // searched once. Only that answer is kept, as it is the same for every hero.
    std::set<std::string> unavailable;
    for (HeroData* hero : heroes->GetAllUnlockedHeroes()) {
        for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot) {
            const std::string id = hero->GetRuneRequirement(slot);
            // An empty id means the slot names no rune to look for.
            if (id.empty() || unavailable.contains(id)) continue;
            if (!RuneIsAvailableInCampaign(id)) {
                unavailable.insert(id);
                continue;
            }
            const RuneBaseInfo* rune = runes->GetRuneBaseInfo(id);
            // A failure here concerns this hero or slot, so the rune is not marked unavailable:
            // with a minimum level of 10, a hero at level 9 is passed over while a later one at 10
            // may still be chosen. The null test has to stand before MinHeroLevel is read.
            if (!hero->IsRuneSlotFilled(slot) && runes->GetRuneCount(id) == 0 && rune && hero->level() >= rune->MinHeroLevel()) {
                runeToUse = id;
                return hero;
            }
        }
    }
    return nullptr;
}

void FindingRunesTutorial::SetTarget(std::string heroID, std::string runeID) {
    heroWithRuneToBeFound_ = std::move(heroID);
    runeIDToUse_ = std::move(runeID);
}

void FindingRunesTutorial::Activate() {
    if (routines_) return;  // one walk
    // If just one of the two is missing, both are chosen anew, so the rune always fits the hero.
    // CleanUp does not clear them.
    if (heroWithRuneToBeFound_.empty() || runeIDToUse_.empty()) {
        std::string rune;
        HeroData* hero = FindHeroForRuneTutorial(rune);
        // Nothing has been created yet at this point; CleanUp copes because it tests each handle.
        if (!hero) return EndUnfinished(kNoCard);
        SetTarget(hero->id(), rune);
    }
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->SetZPosition(kTopBarZ);
    // The handle is stored before the routine starts: StartTutorial uses it for its nested waits,
    // and a set handle is what stops a second Activate.
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("FindingRunesTutorial"));
    routines_->StartRoutine(StartTutorial());
}

// The arguments are taken by value because the routine is suspended while it waits for the tap,
// and a caller's temporary could be gone by then.
engine::RoutineOf<bool> FindingRunesTutorial::Step(MenuTutorials::TargetFinder find, float degrees, float darkScreenZ,
                                                   std::string missing) {
    auto step = MenuTutorials::ClickStepOn(tutorialHand_, std::move(find), degrees);
    if (!co_await step) {
        EndUnfinished(missing);
        co_return false;
    }
    // The hand is fetched again through its handle, since it may have been destroyed during the
    // wait.
    if (TutorialHandView* hand = tutorialHand_.Get()) hand->MoveDarkScreen(darkScreenZ);
    co_return true;
}

engine::Routine FindingRunesTutorial::StartTutorial() {
    // Yields a frame before closing panels and building the hand, so that this work does not
    // happen inside Activate.
    co_await engine::WaitFrames(1);
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand) co_return EndUnfinished("no tutorial hand in FindingRunes tutorial");
    tutorialHand_ = engine::Handle<TutorialHandView>(hand);
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->MoveDarkScreen(kDarkScreenZ);
    hand->PlayClickHereAnimation();
    ZVDebug::Log("[FindingRunesTutorial] leads to a battle for " + runeIDToUse_ + " of " + heroWithRuneToBeFound_);

    // Each step is made in a statement of its own and then awaited: a finder made inside a
    // co_await would be destroyed twice.
    if (!MenuTutorials::OnTab(Tab::Hero)) {
        // Skipped for a player already on the hero tab, who goes straight to the card.
        auto tab = Step([] { return MenuTutorials::TabButton(Tab::Hero); }, 0, kDarkScreenZ, kNoHeroTab);
        if (!co_await tab) co_return;
    }
    // The finder holds its own copy of the hero's id, so it does not depend on the member while
    // the step waits.
    auto card =
        Step([hero = heroWithRuneToBeFound_] { return TutorialTargets::HeroCardButton(hero); }, 180, kAfterCardZ, kNoCard);
    if (!co_await card) co_return;
    auto slot = Step([rune = runeIDToUse_] { return TutorialTargets::HeroRuneFindSlot(rune); }, 0, kAfterRuneSlotZ,
                     kNoHeroPanel);
    if (!co_await slot) co_return;
    auto find = Step(&TutorialTargets::RuneFindButton, 0, kAfterFindZ, kNoRunePanel);
    if (!co_await find) co_return;

    // The finder's first row: a stage not unlocked shows no battle button.
    co_await engine::WaitFor(
        routines_->StartRoutine(WaitAWhileFor([] { return TutorialTargets::RewardFindPanel() != nullptr; })));
    // The wait above also ends on a timeout, so the panel is tested once more.
    if (!TutorialTargets::RewardFindPanel()) co_return EndUnfinished(kNoFinder);
    engine::Clickable* battle = TutorialTargets::RewardFindFirstBattleButton();
    // Checked before the step is made, so a first row without a usable battle button ends the walk
    // at once instead of after the step's wait for a target.
    if (!battle || !battle->gameObject().ActiveInHierarchy()) co_return EndUnfinished(kNoStage);
    auto stage = Step(
        [] {
            // Looks the button up on each call and reports an inactive one as missing, so the hand
            // is not sent to a hidden button.
            engine::Clickable* button = TutorialTargets::RewardFindFirstBattleButton();
            return button && button->gameObject().ActiveInHierarchy() ? button : nullptr;
        },
        180, kAfterStageZ, kNoStage);
    if (!co_await stage) co_return;

    // An auto-battle panel first where the stage offers one, else the team selection.
    const auto battlePanel = [] { return TutorialTargets::AutoBattlePanel() || TutorialTargets::TeamSelectButton(); };
    co_await engine::WaitFor(routines_->StartRoutine(WaitAWhileFor(battlePanel)));
    if (!battlePanel()) co_return EndUnfinished(kNoBattlePanel);
    // This panel is optional; without it the walk goes directly to the team selection.
    if (TutorialTargets::AutoBattlePanel()) {
        auto autoBattle = Step(&TutorialTargets::AutoBattleButton, 180, kTeamSelectionZ, kNoBattlePanel);
        if (!co_await autoBattle) co_return;
        // Gives the tap one frame to take effect before the team selection is looked for. If its
        // button is not there then, the walk completes with the auto-battle tap as its last step.
        co_await engine::WaitFrames(1);
    }
    if (TutorialTargets::TeamSelectButton()) {
        // Needed when the auto-battle step was skipped: the dark screen is then still at -55 from
        // the stage tap and has to reach -65 before the hand points here.
        if (TutorialHandView* shown = tutorialHand_.Get()) shown->MoveDarkScreen(kTeamSelectionZ);
        auto start = Step(&TutorialTargets::TeamSelectButton, 0, kTeamSelectionZ, kNoBattlePanel);
        if (!co_await start) co_return;
    }
    // Reached only when the last step made has succeeded; each earlier exit has gone through
    // EndUnfinished.
    Registry().CompleteTutorial(ID());
}

void FindingRunesTutorial::EndUnfinished(const std::string& why) {
    ZVDebug::LogError(why + ": the walk ends, to run again when it is next started");
    // Comes before the status is reset: it empties routines_, and while that is set Activate
    // returns without starting a new walk.
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
}

// May run at any stage of the walk, or twice: each object is destroyed only if its handle still
// finds it, and the handles are emptied after. The whole game object goes, not just the component.
void FindingRunesTutorial::CleanUp() {
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
}

}  // namespace Tutorials
