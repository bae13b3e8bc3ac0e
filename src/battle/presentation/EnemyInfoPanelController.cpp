// Index: life cycle, taps, opening and hiding, the battle's events.
#include "src/battle/presentation/EnemyInfoPanelController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Transform.h"
#include "src/app/GameController.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/EnemyInfoPanelScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PulseScaleScript.h"

// ---- life cycle ----------------------------------------------------------------------------

void EnemyInfoPanelController::Awake() {
    // The templates are registered before the state subscription, since Init instantiates the
    // panel, the square and the burst from them by path.
    RegisterEnemyInfoPanelTemplates();
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
}

void EnemyInfoPanelController::OnDestroy() {
    // The handlers capture this, so all three groups of subscriptions are dropped before the
    // component goes away.
    battleSubscriptions.clear();
    newGameSubscription = {};
    stateChanged = {};
}

void EnemyInfoPanelController::OnGameStateChanged(GameState state) {
    if (state == GameState::CoreGame) {
        Init();
        return;
    }
    // Any state other than CoreGame ends the battle's subscriptions and the timer. The OnNewGame
    // subscription is left in place.
    battleSubscriptions.clear();
    StopHideTimer();
    previousEnemyScript = {};
}

void EnemyInfoPanelController::Init() {
    cgc = BattleLink::Of(*this);
    engine::GameObject* battle = cgc ? cgc->State().CoreGameGO.Get() : nullptr;
    // Without a battle root there is nothing to attach the panel to, and nothing is subscribed
    // either; a later change to CoreGame tries again.
    if (!battle) return;
    // A battle started while the state stays CoreGame (a restart) is announced by OnNewGame only.
    if (!newGameSubscription.IsActive()) {
        // Taken in the first battle and kept for every later one.
        const BattleEventGate::RunLong runLong(cgc->Events().gate);
        newGameSubscription = cgc->Events().OnNewGame.Subscribe([this] { Init(); });
    }
    // The state change and OnNewGame can both lead here for one battle. Comparing the panel's
    // parent with the current battle root keeps the second call from building everything twice.
    const engine::GameObject* built = enemyInfoPanelGO.Get();
    if (built && built->transform().Parent() == &battle->transform()) return;  // this battle's panel stands
    // From here on everything belongs to a new battle, so flags, handles and touch state left by
    // the last one are reset before the new events can arrive.
    battleSubscriptions.clear();
    StopHideTimer();
    previousEnemyScript = {};
    pulseScaleScripts.clear();
    ballsFiring = false;
    targetingViewEnabled = false;
    tapCandidate = tapScrolls = false;
    SubscribeBattle();
    // Each object starts parked at hiddenPosition. A template that yields nothing gives null,
    // which becomes an empty handle that later code checks for.
    auto make = [&](const char* path) -> engine::GameObject* {
        engine::GameObject* object = engine::Templates::Instantiate(path, &battle->transform());
        if (object) object->transform().SetPosition(hiddenPosition);
        return object;
    };
    engine::GameObject* panel = make(Core::EnemyInfoPanelScript::TemplatePath);
    enemyInfoPanelGO = panel ? panel->handle() : engine::Handle<engine::GameObject>();
    engine::GameObject* square = make(SquareSelectPath);
    squareSelectGO = square ? square->handle() : engine::Handle<engine::GameObject>();
    squareSelectSprite = {};
    if (square) {
        squareSelectSprite = square->GetComponentInChildren<engine::SpriteRenderer>(true);
        if (auto* pulse = square->GetComponent<PulseScaleScript>()) pulseScaleScripts.emplace_back(pulse);
    }
    engine::GameObject* burst = make(InfoPanelIconPSPath);
    infoPanelIconPS = burst ? burst->handle() : engine::Handle<engine::GameObject>();
    // The burst is switched off as well as parked; RepositionIcons turns it on again.
    if (burst) burst->SetActive(false);
}

void EnemyInfoPanelController::SubscribeBattle() {
    // OnBallsReady and OnTurnStartPlayer form a pair: the first sets ballsFiring, the second
    // clears it.
    battleSubscriptions.push_back(cgc->Events().OnBallsReady.Subscribe([this] { OnBallsReadyHandler(); }));
    battleSubscriptions.push_back(cgc->Events().OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayerHandler(); }));
    // Targeting can end by cancelling or by completing the skill. Both must lift the block set
    // here, or taps would stay ignored after one of them.
    battleSubscriptions.push_back(
        cgc->Events().OnTargetingStarted.Subscribe([this](HeroScript*, ActiveSkill*) { DisableInfoPanelController(); }));
    battleSubscriptions.push_back(
        cgc->Events().OnActiveSkillCancelled.Subscribe([this](HeroScript*, ActiveSkill*) { EnableInfoPanelController(); }));
    battleSubscriptions.push_back(
        cgc->Events().OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill*) { EnableInfoPanelController(); }));
    battleSubscriptions.push_back(cgc->Events().OnGameEnd.Subscribe([this] { StopHideTimer(); }));
    // A tutorial's start hides and forgets the panel.
    battleSubscriptions.push_back(
        TutorialModel::OfRun().TutorialStartedDelegate.Subscribe([this](Tutorial&) { HideAndResetPanel(); }));
    if (FiringScript* firing = cgc->Machinery().Firing())
        battleSubscriptions.push_back(firing->FiringAimerStatusDelegate.Subscribe(
            [this](FiringScript::FiringStatus current, FiringScript::FiringStatus previous) {
                OnAimerStatusChangedHandler(current, previous);
            }));
    if (CoreTouchManager* touches = cgc->Machinery().Touches())
        battleSubscriptions.push_back(touches->CoreTouchEvent.Subscribe(
            [this](int index, TouchType type, engine::Vec2 position, engine::Transform* hud, engine::Transform*,
                   engine::Transform*) { HandleTouch(index, type, position, hud); }));
}

EnemyScript* EnemyInfoPanelController::ShownEnemy() const { return previousEnemyScript.Get(); }

// The component is looked up through the handle on every call, so callers must be ready for null.
Core::EnemyInfoPanelScript* EnemyInfoPanelController::Panel() const {
    const engine::GameObject* panel = enemyInfoPanelGO.Get();
    return panel ? panel->GetComponent<Core::EnemyInfoPanelScript>() : nullptr;
}

// ---- taps ----------------------------------------------------------------------------------

void EnemyInfoPanelController::HandleTouch(int index, TouchType type, engine::Vec2 position, engine::Transform* hud) {
    // Just the touch with index 0 is followed; a second finger would otherwise overwrite tapStart
    // in the middle of a tap or a drag.
    if (index != 0) return;
    Core::EnemyInfoPanelScript* panel = Panel();
    switch (type) {
        case TouchType::Began: {
            const PanelModel* panels = PanelModel::instance();
            // For a tap this stays the point of the press. For a drag of the effect list it
            // becomes the last point seen.
            tapStart = position;
            // A press on a scrollable effect list is claimed as a drag for its whole length and
            // cannot turn into a tap.
            tapScrolls = panel && ShownEnemy() && panel->BuffListScrolls() && panel->IsOnBuffList(position);
            // A touch that begins while a skill is targeting is the skill's, even when its
            // release ends the targeting before this hears it.
            tapCandidate = !tapScrolls && !hud && !targetingViewEnabled && !(panels && panels->ActivePanelCount() > 0);
            if (tapScrolls) panel->BeginScroll();
            return;
        }
        case TouchType::Moved:
            // The list gets the step since the last event, so tapStart is moved after the call.
            // Going from y 2.0 to 2.3 and then 2.4 gives steps of 0.3 and 0.1; with a fixed start
            // the second would be 0.4.
            if (tapScrolls && panel) panel->ScrollBuffList(position.y - tapStart.y);
            if (tapScrolls) tapStart = position;
            // Moving too far disqualifies the touch for good, even if the finger returns to its
            // start. A move of 0.3 in both x and y is about 0.42 long and already exceeds 0.4.
            if ((position - tapStart).Length() > MaxTapTravel) tapCandidate = false;
            return;
        case TouchType::Ended: {
            // The release of a drag ends here, so it never reaches the cell under the finger.
            if (tapScrolls) {
                tapScrolls = false;
                if (panel) panel->EndScroll();
                return;
            }
            // The distance is measured again because the release may lie farther away than the
            // last move reported.
            const bool tap = tapCandidate && (position - tapStart).Length() <= MaxTapTravel;
            tapCandidate = false;
            BoardPosition cell;
            const StageScript* board = StageScript::Of(*this);
            // A tap for which no board position is found does nothing, unlike a tap on an empty
            // cell, which closes the panel.
            if (tap && board && Targeting::GetClosestBoardPosition(BattleLink::Of(*this), {position, 0}, cell)) OnCellTapped(board->GetCell(cell));
            return;
        }
    }
}

void EnemyInfoPanelController::OnCellTapped(const StageCell* cell) { ToggleInfoPanel(cell ? cell->Enemy() : nullptr); }

// ---- opening and hiding --------------------------------------------------------------------

void EnemyInfoPanelController::ToggleInfoPanel(EnemyScript* enemy) {
    // This comes before the checks for targeting, firing and tutorials, so a null enemy closes the
    // panel even while they block opening.
    if (!enemy) {
        HideAndResetPanel();
        return;
    }
    if (engine::GameObject* square = squareSelectGO.Get()) ZVTool::StopFade(square);
    // A tutorial in the battle blocks taps as targeting does.
    if (targetingViewEnabled || ballsFiring || TutorialModel::OfRun().IsCoreGameTutorialActive()) return;
    Core::EnemyInfoPanelScript* panel = Panel();
    if (!panel) return;
    // The content is rebuilt on a closing tap too. Init also moves the panel off screen, so no
    // half-built content is visible.
    panel->Init(enemy);
    // HidePanel clears the icons of the enemy shown before but keeps previousEnemyScript, which
    // the comparison below still needs.
    HidePanel();
    if (ShownEnemy() != enemy) {
        ShowInfoPanel(enemy);
        // The opening routine checks this value, but after waiting a frame, so setting it after
        // ShowInfoPanel is early enough.
        previousEnemyScript = enemy;
    } else {
        previousEnemyScript = {};
        StopHideTimer();
    }
}

void EnemyInfoPanelController::ShowInfoPanel(EnemyScript* enemy) {
    StopHideTimer();
    // A tap on another enemy can come while the first opening is still waiting; that opening is
    // dropped.
    StopRoutine(openRoutine);
    // The component and the enemy are passed as parameters instead of captures: a coroutine keeps
    // copies of its parameters, while the captures would vanish with the temporary lambda.
    openRoutine = StartRoutine([](EnemyInfoPanelController* self, engine::Handle<EnemyScript> shown) -> engine::Routine {
        co_await engine::WaitFrames(1);
        EnemyScript* target = shown.Get();
        Core::EnemyInfoPanelScript* panel = self->Panel();
        // During the wait the enemy may have gone, or the panel may have been closed or switched
        // to another enemy. In each case nothing is placed.
        if (!target || target->isNull() || !panel || self->ShownEnemy() != target) co_return;
        self->RepositionIcons(*target);
        panel->OpenAndScalePanel();
    }(this, engine::Handle<EnemyScript>(enemy)));
    for (const engine::Handle<PulseScaleScript>& pulse : pulseScaleScripts)
        if (PulseScaleScript* script = pulse.Get()) script->StartPulse();
    // The countdown starts with the tap, so the frames spent on layout and opening are part of it.
    StartHideTimer();
}

void EnemyInfoPanelController::RepositionIcons(const EnemyScript& enemy) {
    const engine::Vec3 centre = enemy.EnemyViewCenter();
    const engine::Vec3 at{centre.x, centre.y, zPosition};
    // The scale is the enemy's size in cells: an enemy 2 wide and 1 high gives {2, 1, 1}.
    const engine::Vec3 size{float(enemy.Width()), float(enemy.Height()), 1};
    if (engine::GameObject* burst = infoPanelIconPS.Get()) {
        burst->SetActive(true);
        burst->transform().SetPosition(at);
        burst->transform().SetLocalScale(size);
    }
    if (engine::GameObject* square = squareSelectGO.Get()) square->transform().SetPosition(at);
    if (engine::SpriteRenderer* sprite = squareSelectSprite.Get()) {
        sprite->transform().SetLocalScale(size);
        // ToggleInfoPanel may have stopped a fade halfway, so the colour is set back to full
        // white.
        sprite->color = engine::Color::White();
    }
}

// Closes what is visible without forgetting the enemy; HideAndResetPanel adds that second step.
void EnemyInfoPanelController::HidePanel() {
    if (engine::GameObject* burst = infoPanelIconPS.Get()) burst->SetActive(false);
    if (engine::GameObject* square = squareSelectGO.Get()) square->transform().SetPosition(hiddenPosition);
    if (engine::GameObject* panel = enemyInfoPanelGO.Get()) panel->transform().SetPosition(hiddenPosition);
}

void EnemyInfoPanelController::HideAndResetPanel() {
    HidePanel();
    // With no enemy remembered, the next tap on the same enemy opens the panel instead of closing
    // it, and an opening still waiting in ShowInfoPanel gives up.
    previousEnemyScript = {};
}

void EnemyInfoPanelController::DisableInfoPanelController() {
    HideAndResetPanel();
    targetingViewEnabled = true;
}

// Lifting the block does not reopen the panel; that takes a new tap.
void EnemyInfoPanelController::EnableInfoPanelController() { targetingViewEnabled = false; }

void EnemyInfoPanelController::StartHideTimer() {
    StopHideTimer();
    hideTimer = StartRoutine([](EnemyInfoPanelController* self) -> engine::Routine {
        co_await engine::WaitSeconds(self->waitAndFadeDuration);
        const Core::EnemyInfoPanelScript* panel = self->Panel();
        // A timer that runs out during a drag leaves the panel open. EndScroll then starts a new
        // one.
        if (panel && !panel->scrolling()) self->HideAndResetPanel();
    }(this));
}

void EnemyInfoPanelController::StopHideTimer() {
    StopRoutine(hideTimer);
    hideTimer = {};
}

// ---- the battle's events -------------------------------------------------------------------

void EnemyInfoPanelController::OnBallsReadyHandler() {
    // The flag stays set through the enemies' turn as well, until the player's next turn starts.
    ballsFiring = true;
    HideAndResetPanel();
}

void EnemyInfoPanelController::OnTurnStartPlayerHandler() { ballsFiring = false; }

void EnemyInfoPanelController::OnAimerStatusChangedHandler(FiringScript::FiringStatus current,
                                                           FiringScript::FiringStatus previous) {
    if (current != FiringScript::FiringStatus::AimerReadyToFire) return;
    tapCandidate = false;  // an aimed touch is a shot, never a tap
    // The tap is cancelled on every change to AimerReadyToFire, but the panel is closed just when
    // the aimer comes from AimerActivated.
    if (previous == FiringScript::FiringStatus::AimerActivated) HideAndResetPanel();
}
