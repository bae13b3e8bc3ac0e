/*
 * Shows the player what to do before the first shot: a tapping hand on a skill button, or a marker
 * on the board that the aimer snaps to. Dialog handlers start the pointing, and a board marker
 * waits until the hand and any active skills are finished. Using the skill pointed at removes the
 * hand, and a launch removes both hand and marker. The objects are held through handles, so each
 * step looks them up again and copes with their being gone.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/presentation/TutorialTargetScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

/// How far in front of the board the marker sits.
constexpr float kTargetMarkerZ = -50;
constexpr float kDestroyScaleSeconds = 0.3f;
constexpr float kWaitSeconds = 0.1f;

// ---- calls into other parts --------------------------------------------------------------

/// A battle hand on the HUD layer, pointing at `button` brought in front of the dark screen,
/// tapping over and over.
engine::GameObject* CreatePointingHand(HeroActiveSkillButtonScript& button) {
    TutorialHandView* hand = TutorialHandView::CreateCoreGameHand();
    // The caller then stores an empty handle, which counts as no hand being shown.
    if (!hand) return nullptr;
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->ClickHere(button.gameObject(), true);
    hand->PlayClickHereAnimation();
    return &hand->gameObject();
}
void MarkerSnapped(engine::GameObject& marker) {
    if (auto* look = marker.GetComponent<TutorialTargetScript>()) look->AimerSnapped();
}
void MarkerNotSnapped(engine::GameObject& marker) {
    if (auto* look = marker.GetComponent<TutorialTargetScript>()) look->AimerNotSnapped();
}
void PlayPullAndTaunt() { AudioManager::PlayOneSound(SoundEnum::PullAndTaunt); }

/// The first HUD skill button bound to a skill with that id, or null.
HeroActiveSkillButtonScript* SkillButtonFor(const CoreGameHUD* hud, const std::string& activeSkillID) {
    if (!hud) return nullptr;
    for (HeroActiveSkillButtonScript* button : hud->HeroActiveSkillButtons())
        if (button && button->Skill() && button->Skill()->SkillID == activeSkillID) return button;
    return nullptr;
}

/// The pointing of the battle `controller` runs now; null between battles.
CoreGameTutorialPointing* PointingOf(const CoreGameController& controller) {
    const BattleSession* session = controller.Session();
    return session ? session->TutorialPointing() : nullptr;
}

}  // namespace

// The hand goes only when the skill it points at is used; other skills leave it in place. A launch
// clears everything, whatever was being pointed at.
CoreGameTutorialPointing::CoreGameTutorialPointing(CoreGameController& controller)
    : controller_(controller),
      skillUses_(controller.Events().OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill* skill) {
          if (skill && !tutorialSkillId.empty() && skill->SkillID == tutorialSkillId)
              DestroyTutorialObject(tutorialHand.Get());
      })),
      launches_(controller.Events().OnBallsLaunched.Subscribe([this](engine::Vec2) { DestroyTutorialObjects(); })) {}

// ---- dialogs ------------------------------------------------------------------------------

void CoreGameTutorialPointing::DialogStartedHandler() {
    if (!controller_.State().gameEnded) controller_.DestroyAllCoreGamePanels();
}

void CoreGameTutorialPointing::DialogFinishedPointAtSkillID(const std::string& activeSkillID) {
    // Turn and HasFired together limit the pointing to the time before the first shot; a dialog
    // that ends later points at nothing.
    if (controller_.State().Turn <= 1 && !controller_.State().HasFired) PointAtSkillButton(activeSkillID);
}

void CoreGameTutorialPointing::DialogFinishedPointAtPosition(float posX, float posY) {
    const BattleState& state = controller_.State();
    if (state.gameEnded || state.Turn > 1 || state.HasFired) return;
    // The routine looks its pointing up at every step: the tutorial tag stops it before the
    // session (and this component) goes, and a lookup cannot outlive it either way.
    controller_.StartRoutine(
        [](CoreGameController* self, engine::Vec2 at) -> engine::Routine {
            // The controller and the point come in as parameters, which the coroutine keeps in its
            // frame. Captures would be lost with the temporary lambda at the first wait.
            while (true) {
                const CoreGameTutorialPointing* pointing = PointingOf(*self);
                if (!pointing) co_return;
                // Polls every 0.1 seconds until the hand is gone and no skill is active. A hand
                // that is being removed still counts until its shrinking has ended.
                if (!pointing->tutorialHand && self->State().numSkillsActive <= 0) break;
                co_await engine::WaitSeconds(kWaitSeconds);
            }
            const BattleState& battle = self->State();
            // Checked again because the battle may have ended, or the player may have fired,
            // during the wait.
            if (battle.gameEnded || battle.Turn > 1 || battle.HasFired) co_return;
            // The result needs no null check: the loop has just found the pointing, and the
            // routine has not been suspended since.
            PointingOf(*self)->PointAtPosition(at);
        }(&controller_, {posX, posY}),
        std::string(CoreGameController::TutorialRoutineTag));
}

void CoreGameTutorialPointing::PointAtPosition(engine::Vec2 boardPoint) {
    PlayPullAndTaunt();
    engine::GameObject* marker = CoreGameUtilities::SpawnParticleSystemInCoreGame(&controller_,
        std::string(TutorialTargetScript::TemplatePath), {boardPoint, kTargetMarkerZ}, 0);
    StageScript* stage = controller_.State().CurrentStage.Get();
    const engine::Vec2 board = stage ? stage->transform().Position().xy() : engine::Vec2{};
    if (marker && stage) {
        // The local position is set after the parent, so that boardPoint is measured from the
        // stage and the marker moves along with it.
        marker->transform().SetParent(&stage->transform());
        marker->transform().SetLocalPosition({boardPoint, kTargetMarkerZ});
    }
    tutorialTargeter = marker;
    // The aimer works with the stage's offset added: a stage at (2, 0) and a point (1, 3) give a
    // snap at (3, 3). The snap is set even if no marker could be spawned.
    if (FiringScript* firing = controller_.Machinery().Firing()) firing->SetSnapPosition(board + boardPoint, SNAP_TARGET_DIFFERENTIAL);
}

// ---- pointing at a skill button -----------------------------------------------------------

void CoreGameTutorialPointing::PointAtSkillButton() {
    const ActiveSkill* primary = controller_.State().primaryActiveSkill.Get();
    if (!primary) return;
    // The prompt of an earlier turn that passed without a launch (which removes it) still
    // points at the same button: it is kept, not doubled.
    if (tutorialHand && tutorialSkillId == primary->SkillID) return;
    PointAtSkillButton(primary->SkillID);
}

void CoreGameTutorialPointing::PointAtSkillButton(const std::string& activeSkillID) {
    if (controller_.State().gameEnded || activeSkillID.empty()) return;
    // Only one hand exists at a time. The first one stays, along with its skill id.
    if (tutorialHand) {
        ZVDebug::LogError("Attempted to create multiple tutorial hands");
        return;
    }
    HeroActiveSkillButtonScript* button = SkillButtonFor(controller_.Machinery().Hud(), activeSkillID);
    if (!button) {
        ZVDebug::LogError("[CoreGameController] No skill button for the skill \"" + activeSkillID + "\" to point at");
        return;
    }
    // Stored only after the checks, so a rejected request does not change which skill removes the
    // current hand.
    tutorialSkillId = activeSkillID;
    tutorialHand = CreatePointingHand(*button);
}

// ---- the aimer's snap onto the marker ---------------------------------------------------

void CoreGameTutorialPointing::SubscribeTutorialSnap() {
    FiringScript* firing = controller_.Machinery().Firing();
    if (!firing) return;
    // Calling this again replaces the two subscriptions held, so the handlers do not run twice for
    // one snap.
    snapEntered_ = firing->SnapEnteredDelegate.Subscribe([this] { OnSnapEnteredHandler(); });
    snapExited_ = firing->SnapExitDelegate.Subscribe([this] { OnSnapExitHandler(); });
}

void CoreGameTutorialPointing::OnSnapEnteredHandler() {
    // The sound plays even when there is no marker left to scale.
    PlayPullAndTaunt();
    engine::GameObject* marker = tutorialTargeter.Get();
    if (!marker) return;
    MarkerSnapped(*marker);
    ZVTool::Scale(marker, {1, 1, 1}, {SNAP_TARGET_SCALE, SNAP_TARGET_SCALE, 1}, SNAP_TARGET_DURATION);
}

void CoreGameTutorialPointing::OnSnapExitHandler() {
    engine::GameObject* marker = tutorialTargeter.Get();
    if (!marker) return;
    MarkerNotSnapped(*marker);
    // The reverse of the scaling on entering, without the sound.
    ZVTool::Scale(marker, {SNAP_TARGET_SCALE, SNAP_TARGET_SCALE, 1}, {1, 1, 1}, SNAP_TARGET_DURATION);
}

// ---- removing the tutorial objects --------------------------------------------------------

void CoreGameTutorialPointing::DestroyTutorialObject(engine::GameObject* object) {
    // Null is accepted, so callers can pass a handle's content unchecked.
    if (!object) return;
    // Shrinks to half the current size, from 1.2 to 0.6 for instance, and destroys the object when
    // the tween ends. The callback holds a handle because the object may be destroyed by other
    // means in the meantime.
    ZVTool::ScaleTo(object, object->transform().LocalScale() * 0.5f, kDestroyScaleSeconds, engine::Ease::Linear, {},
                    [target = engine::Handle<engine::GameObject>(object)] {
                        if (engine::GameObject* live = target.Get()) engine::Destroy(live);
                    });
}

void CoreGameTutorialPointing::DestroyTutorialObjects() {
    DestroyTutorialObject(tutorialHand.Get());
    DestroyTutorialObject(tutorialTargeter.Get());
}
