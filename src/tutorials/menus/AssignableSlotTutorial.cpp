/*
 * Runs a guided lesson in the team selection, driven by one row of a two-row table. Init waits for
 * the game to load and then listens for new panels; a team selection that passes the start
 * conditions makes the registry activate the lesson. Activate builds the hand and a routine host,
 * and the routine on that host alternates between spoken lines and taps the player must make. The
 * routine ends either by completing through the registry or through EndUnfinished, which cleans up
 * and resets the status.
 */
#include "src/tutorials/menus/AssignableSlotTutorial.h"

#include "engine/core/RunState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/PlayerModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TutorialTargets.h"

namespace {

using Tutorials::TutorialDialogPauseOption;
using Tutorials::TutorialDialogueScript;
using Tutorials::TutorialGrandpaState;

// The text is kept as a view, so it must outlive the row; the string literals in the table do.
constexpr TutorialDialogueScript Line(std::string_view text, TutorialDialogPauseOption pause, SoundEnum voice) {
    return {TutorialGrandpaState::Happy, text, pause, voice};
}

// Without a player model the slot counts as locked, so the lesson does not start.
bool SkillsUnlocked() {
    const PlayerModel* player = PlayerModel::instance();
    return player && player->AreAssignableSkillsUnlocked();
}

bool TraitsUnlocked() {
    const PlayerModel* player = PlayerModel::instance();
    return player && player->AreAssignableTraitsUnlocked();
}

// A kClick line moves on by the player's tap, a kResume line by Resume() in StartTutorial. The
// line on screen when the hand points at the slot or the choice must therefore be kResume, or the
// guide could talk on before the tap.
constexpr auto kClick = TutorialDialogPauseOption::PauseForClick;
constexpr auto kResume = TutorialDialogPauseOption::PauseForUserInput;

}  // namespace

const AssignableSlotTutorial::Row kAssignableSlotLessons[2] = {
    {TutorialID::AssignableSkill, &SkillsUnlocked, &TutorialTargets::AssignableSkillSlot, 1,
     {Line("TUTORIAL_ASSIGNABLE_SKILL_1", kResume, SoundEnum::BruinShout),
      Line("TUTORIAL_ASSIGNABLE_SKILL_2", kResume, SoundEnum::BruinConfident1),
      Line("TUTORIAL_ASSIGNABLE_SKILL_3", kClick, SoundEnum::BruinConfident2),
      Line("TUTORIAL_ASSIGNABLE_SKILL_4", kClick, SoundEnum::BruinShout)}},
    {TutorialID::AssignableTrait, &TraitsUnlocked, &TutorialTargets::AssignableTraitSlot, 2,
     {Line("TUTORIAL_ASSIGNABLE_TRAIT_1", kResume, SoundEnum::BruinShout),
      Line("TUTORIAL_ASSIGNABLE_TRAIT_2", kClick, SoundEnum::BruinConfident1),
      Line("TUTORIAL_ASSIGNABLE_TRAIT_3", kResume, SoundEnum::BruinConfident2),
      Line("TUTORIAL_ASSIGNABLE_TRAIT_4", kClick, SoundEnum::BruinShout)}},
};

void AssignableSlotTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed) return;
    // A registry outside a run of the game (no spine) initializes without its hook.
    if (!engine::RunState::HasCurrent()) return;
    // At the load, or at once when the registry starts its tutorials in a loaded game.
    gameLoaded_ = GameController::WhenGameLoaded([this] {
        gameLoaded_.Reset();
        if (PanelModel* panels = PanelModel::instance())
            panelCreated_ = panels->OnPanelCreated.Subscribe([this](PanelScript* panel) { OnPanelCreated(panel); });
    });
}

// Called for each panel announced. A team selection that opens while another tutorial runs or the
// slot is locked is passed over, and the subscription stays for the next one.
void AssignableSlotTutorial::OnPanelCreated(PanelScript* panel) {
    if (Status != TutorialStatus::Incomplete || !panel) return;
    if (Registry().ATutorialIsActive() || !row_.unlocked()) return;
    if (TutorialTargets::IsTeamSelection(panel)) Registry().ActivateTutorial(ID());
}

void AssignableSlotTutorial::Activate() {
    // A live routine host means the lesson is already running; a second start would make another
    // hand and routine.
    if (routines_) return;
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand) {
        Registry().ResetTutorial(ID());
        return;
    }
    tutorialHand_ = engine::Handle<TutorialHandView>(hand);
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->PlayClickHereAnimation();
    // Smaller z lies nearer the viewer: with the panel at z -40 the dark screen goes to -45.
    if (const PanelModel* panels = PanelModel::instance()) hand->MoveDarkScreen(panels->GetCurrentPanelZ() - 5);
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("Tutorial" + ZVTool::GetEnumString(ID())));
    routines_->StartRoutine(StartTutorial());
}

engine::Routine AssignableSlotTutorial::StartTutorial() {
    co_await engine::WaitFrames(1);  // the panel reads its team a frame after it announced itself
    if (!TutorialTargets::TeamSelectButton()) {
        EndUnfinished(NO_PANEL);
        co_return;
    }
    Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem();
    if (!box) {
        EndUnfinished("no dialogue");
        co_return;
    }
    dialogSystemScript_ = engine::Handle<Tutorials::DialogSystemScript>(box);
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaBottomLeft);
    box->SetDialogueScript({row_.lines.begin(), row_.lines.end()});
    box->PlayDefaultEnterAnimationsAndStartRollingText();
    // Looks the box up again on each call, so a box destroyed meanwhile ends the wait instead of
    // holding the routine. The loss is caught by the check after the skill panel's wait.
    auto rolling = [this] { return dialogSystemScript_ && dialogSystemScript_->IsRolling(); };
    co_await engine::WaitWhile(rolling);
    co_await engine::WaitSeconds(LINE_SETTLE_SECONDS);

    // The slot opens the hero skill panel; the lesson waits for its first choice.
    bool tapped = co_await MenuTutorials::ClickStep(tutorialHand_, row_.slot, 180);
    if (!tapped) {
        EndUnfinished(NO_SLOT);
        co_return;
    }
    // Unscaled time keeps the deadline running even when the game's time scale is slowed or zero.
    const double until = engine::Time::Current().UnscaledTime() + TUTORIAL_TIMEOUT_TIME;
    co_await engine::WaitUntil([until] {
        return TutorialTargets::FirstAssignableChoice() || engine::Time::Current().UnscaledTime() >= until;
    });
    // The wait above ends on the choice or on the deadline, so the choice is looked up again to
    // tell which it was.
    if (!TutorialTargets::FirstAssignableChoice() || !dialogSystemScript_) {
        EndUnfinished(NO_SKILL_PANEL);
        co_return;
    }
    // The skill panel lies over the selection: the dark screen, then the guide, go in front of it.
    if (const PanelModel* panels = PanelModel::instance()) {
        // With the skill panel at z -60, the dark screen goes to -70 and the guide to -75, so the
        // guide stays readable above the darkening.
        const float panelZ = panels->GetCurrentPanelZ();
        if (TutorialHandView* hand = tutorialHand_.Get()) hand->MoveDarkScreen(panelZ - 10);
        dialogSystemScript_->SetDialogSystemZ(panelZ - 15);
    }
    dialogSystemScript_->Resume();
    // The lines before the choice: the first rolls at once, a second after the player's tap.
    // Waited for by the line shown, not by its rolling: a tap can end a roll within its frame.
    const std::string_view lastBefore = row_.lines[size_t(row_.linesBeforeChoice)].Text;
    co_await engine::WaitUntil([this, lastBefore] {
        const Tutorials::DialogSystemScript* box = dialogSystemScript_.Get();
        // A vanished box also ends this wait; the check after the next tap then ends the lesson
        // unfinished.
        return !box || (box->CurrentLine() && box->CurrentLine()->Text == lastBefore && !box->IsRolling());
    });
    co_await engine::WaitSeconds(LINE_SETTLE_SECONDS);
    tapped = co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::FirstAssignableChoice, 180);
    if (!tapped || !dialogSystemScript_) {
        EndUnfinished(NO_SKILL_PANEL);
        co_return;
    }
    dialogSystemScript_->Resume();
    // From here a box that is gone counts as finished: the player has made both taps, so the
    // lesson completes.
    co_await engine::WaitUntil([this] { return !dialogSystemScript_ || dialogSystemScript_->IsFinished; });
    Registry().CompleteTutorial(ID(), false);
}

// Every failure inside the routine comes through here, and the caller must co_return right after,
// since CleanUp has destroyed the hand, the guide and the routine's host. The panel subscription
// goes too, so only another Init can hook the lesson up again.
void AssignableSlotTutorial::EndUnfinished(const char* why) {
    ZVDebug::LogError(std::string(why) + ": Tutorial<" + ZVTool::GetEnumString(ID()) + "> ends, to run again at a later start");
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
}

// Works at any stage of the lesson, even before Activate, because each handle is tested before its
// object is destroyed. Emptying routines_ is what lets a later Activate get past its first check.
void AssignableSlotTutorial::CleanUp() {
    gameLoaded_.Reset();
    panelCreated_.Reset();
    if (Tutorials::DialogSystemScript* box = dialogSystemScript_.Get()) {
        box->PlayDefaultExitAnimations({});
        engine::Destroy(box->gameObject());
    }
    dialogSystemScript_ = {};
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
}
