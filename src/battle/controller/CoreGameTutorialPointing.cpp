// The battle's side features that other features plug into: story dialogs pointing at a skill
// button or at a board position for the first shot (the tutorial hand, a target marker and an
// aimer snap), and the panels opened during the battle, closed together.
//
// The pointing routines carry the tutorial tag, so the end of the battle stops them; the
// hand and the marker live under the battle (or the HUD) and are shrunk away when done. The
// three dialog calls are the story dialogs' to make; no dialog calls them.
// waits: DialogSystemController

#include <string>

#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/PanelScript.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

/// The tutorial's cell marker.
constexpr const char* kTargetMarkerPath = "ParticleSystem/TutorialTargetCell";
/// How far in front of the board the marker sits.
constexpr float kTargetMarkerZ = -50;
constexpr float kDestroyScaleSeconds = 0.3f;
constexpr float kWaitSeconds = 0.1f;

// ---- calls into other parts --------------------------------------------------------------

/// TutorialHandView.CreateCoreGameHand, put on the HUD layer, attached to `button` in front
/// of the dark screen (ClickHere) with its click-here animation looped: no hand is made.
/// waits: TutorialHandView
engine::GameObject* CreatePointingHand(HeroActiveSkillButtonScript& /*button*/) { return nullptr; }
/// TutorialTargetScript.AimerSnapped and AimerNotSnapped: the marker keeps one look.
/// waits: TutorialTargetScript
void MarkerSnapped(engine::GameObject& /*marker*/) {}
void MarkerNotSnapped(engine::GameObject& /*marker*/) {}
void PlayPullAndTaunt() { AudioManager::PlayOneSound(SoundEnum::PullAndTaunt); }

/// The first HUD skill button bound to a skill with that id, or null.
HeroActiveSkillButtonScript* SkillButtonFor(const std::string& activeSkillID) {
    const CoreGameHUD* hud = CoreGameHUD::instance();
    if (!hud) return nullptr;
    for (HeroActiveSkillButtonScript* button : hud->HeroActiveSkillButtons())
        if (button && button->Skill() && button->Skill()->SkillID == activeSkillID) return button;
    return nullptr;
}

}  // namespace

// ---- dialogs ------------------------------------------------------------------------------

void CoreGameController::DialogStartedHandler() {
    if (!state_.gameEnded) DestroyAllCoreGamePanels();
}

void CoreGameController::DialogFinishedPointAtSkillID(const std::string& activeSkillID) {
    if (state_.Turn <= 1 && !state_.HasFired) PointAtSkillButton(activeSkillID);
}

void CoreGameController::DialogFinishedPointAtPosition(float posX, float posY) {
    if (state_.gameEnded || state_.Turn > 1 || state_.HasFired) return;
    StartRoutine(
        [](CoreGameController* self, engine::Vec2 at) -> engine::Routine {
            while (self->state_.tutorialHand || self->state_.numSkillsActive > 0)
                co_await engine::WaitSeconds(kWaitSeconds);
            if (self->state_.gameEnded || self->state_.Turn > 1 || self->state_.HasFired) co_return;
            self->PointAtPosition(at);
        }(this, {posX, posY}),
        std::string(TutorialRoutineTag));
}

void CoreGameController::PointAtPosition(engine::Vec2 boardPoint) {
    PlayPullAndTaunt();
    engine::GameObject* marker = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        kTargetMarkerPath, {boardPoint, kTargetMarkerZ}, 0);
    const engine::Vec2 board = state_.CurrentStage ? state_.CurrentStage->transform().Position().xy() : engine::Vec2{};
    if (marker && state_.CurrentStage) {
        marker->transform().SetParent(&state_.CurrentStage->transform());
        marker->transform().SetLocalPosition({boardPoint, kTargetMarkerZ});
    }
    state_.tutorialTargeter = marker;
    if (FiringScript* firing = FiringScript::instance()) firing->SetSnapPosition(board + boardPoint, SNAP_TARGET_DIFFERENTIAL);
}

// ---- pointing at a skill button -----------------------------------------------------------

void CoreGameController::PointAtSkillButton() {
    if (state_.primaryActiveSkill) PointAtSkillButton(state_.primaryActiveSkill->SkillID);
}

void CoreGameController::PointAtSkillButton(const std::string& activeSkillID) {
    if (state_.gameEnded || activeSkillID.empty()) return;
    if (state_.tutorialHand) {
        ZVDebug::LogError("Attempted to create multiple tutorial hands");
        return;
    }
    HeroActiveSkillButtonScript* button = SkillButtonFor(activeSkillID);
    if (!button) {
        ZVDebug::LogError("[CoreGameController] No skill button for the skill \"" + activeSkillID + "\" to point at");
        return;
    }
    state_.tutorialSkillId = activeSkillID;
    state_.tutorialHand = CreatePointingHand(*button);
}

// ---- the aimer's snap onto the marker ---------------------------------------------------

void CoreGameController::SubscribeTutorialSnap() {
    FiringScript* firing = FiringScript::instance();
    if (!firing || !session_) return;
    session_->Keep(firing->SnapEnteredDelegate.Subscribe([this] { OnSnapEnteredHandler(); }));
    session_->Keep(firing->SnapExitDelegate.Subscribe([this] { OnSnapExitHandler(); }));
}

void CoreGameController::OnSnapEnteredHandler() {
    PlayPullAndTaunt();
    engine::GameObject* marker = state_.tutorialTargeter.Get();
    if (!marker) return;
    MarkerSnapped(*marker);
    ZVTool::Scale(marker, {1, 1, 1}, {SNAP_TARGET_SCALE, SNAP_TARGET_SCALE, 1}, SNAP_TARGET_DURATION);
}

void CoreGameController::OnSnapExitHandler() {
    engine::GameObject* marker = state_.tutorialTargeter.Get();
    if (!marker) return;
    MarkerNotSnapped(*marker);
    ZVTool::Scale(marker, {SNAP_TARGET_SCALE, SNAP_TARGET_SCALE, 1}, {1, 1, 1}, SNAP_TARGET_DURATION);
}

// ---- removing the tutorial objects --------------------------------------------------------

void CoreGameController::DestroyTutorialObject(engine::GameObject* object) {
    if (!object) return;
    ZVTool::ScaleTo(object, object->transform().LocalScale() * 0.5f, kDestroyScaleSeconds, engine::Ease::Linear, {},
                    [target = engine::Handle<engine::GameObject>(object)] {
                        if (engine::GameObject* live = target.Get()) engine::Destroy(live);
                    });
}

void CoreGameController::DestroyTutorialObjects() {
    DestroyTutorialObject(state_.tutorialHand.Get());
    DestroyTutorialObject(state_.tutorialTargeter.Get());
}

// ---- battle panels ------------------------------------------------------------------------

void CoreGameController::ToggleRegisterCoreGamePanel(PanelScript* panelScript, bool register_) {
    if (!panelScript || GameController::gameState() != GameState::CoreGame) return;
    if (register_)
        state_.allPanels.Add(panelScript);
    else
        state_.allPanels.Remove(panelScript);
}

void CoreGameController::DestroyAllCoreGamePanels() {
    // After an exception the error panel must stay.
    if (SaveModel::ExceptionFound() || GameController::gameState() != GameState::CoreGame) return;
    for (PanelScript* panel : state_.allPanels.Live()) panel->DestroyPanel();
    state_.allPanels.Clear();
}
