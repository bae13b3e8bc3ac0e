// Index: life cycle, taps, opening and the info button, the battle's events.
#include "src/battle/presentation/InfoPanelController.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BattlePanelIds.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HeroInfoPanelButtonScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/PulseScaleScript.h"

namespace {

// White at zero alpha, so fading the white icon changes only its opacity and not its tint.
constexpr engine::Color kWhiteClear{1, 1, 1, 0};

PulseScaleScript* PulseOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetComponent<PulseScaleScript>() : nullptr;
}

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void InfoPanelController::Awake() {
    // The state subscription lives as long as this component, while those in battleSubscriptions
    // are replaced for each battle.
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
}

// The callbacks capture a raw this, so the subscriptions are dropped before the object goes.
void InfoPanelController::OnDestroy() {
    battleSubscriptions.clear();
    panelClosed = {};
    stateChanged = {};
}

// Runs on each state change and again when a battle restarts. Everything tied to the old battle is
// released first, so leaving CoreGame ends here and entering it starts from fresh flags without
// doubled subscriptions.
void InfoPanelController::OnGameStateChanged(GameState state) {
    battleSubscriptions.clear();
    StopWaitAndFade();
    previousHerInfoPanelButtonScript = {};
    if (state != GameState::CoreGame) return;
    targetingViewEnabled = false;
    ballsFiring = false;
    tapCandidate = false;
    gameStarted = false;  // each battle opens nothing before its own first player turn
    if (CoreGameController* battle = BattleLink::Of(*this)) SubscribeBattle(*battle);
}

void InfoPanelController::SubscribeBattle(CoreGameController& battle) {
    // A restart begins the next battle while the state stays CoreGame: its OnNewGame takes
    // that battle's events again (this one is heard across battles).
    {
        // The braces limit the guard to this one subscription; those below are made after it has
        // gone.
        const BattleEventGate::RunLong runLong(battle.Events().gate);
        battleSubscriptions.push_back(battle.Events().OnNewGame.Subscribe([this] {
            if (GameController::gameState() == GameState::CoreGame) OnGameStateChanged(GameState::CoreGame);
        }));
    }
    // From here until the next player turn starts, OpenInfoPanel refuses to open anything.
    battleSubscriptions.push_back(battle.Events().OnBallsReady.Subscribe([this] {
        ballsFiring = true;
        HideShownButton();
    }));
    battleSubscriptions.push_back(battle.Events().OnTurnStartPlayer.Subscribe([this] {
        ballsFiring = false;
        gameStarted = true;
    }));
    battleSubscriptions.push_back(battle.Events().OnTargetingStarted.Subscribe([this](HeroScript*, ActiveSkill*) {
        HideShownButton();
        targetingViewEnabled = true;
        // The square needs its own switch-off: once a panel has been opened, no shown button is
        // remembered and HideShownButton finds nothing to hide.
        if (engine::GameObject* square = currentsquareSelect.Get()) square->SetActive(false);
    }));
    // Targeting ends either by cancelling or by completing the skill, and both have to clear the
    // flag or the info button would stay blocked.
    battleSubscriptions.push_back(battle.Events().OnActiveSkillCancelled.Subscribe(
        [this](HeroScript*, ActiveSkill*) { targetingViewEnabled = false; }));
    battleSubscriptions.push_back(battle.Events().OnActiveSkillComplete.Subscribe(
        [this](HeroScript*, ActiveSkill*) { targetingViewEnabled = false; }));
    if (FiringScript* firing = battle.Machinery().Firing())
        battleSubscriptions.push_back(firing->FiringAimerStatusDelegate.Subscribe(
            [this](FiringScript::FiringStatus current, FiringScript::FiringStatus) {
                if (current == FiringScript::FiringStatus::AimerReadyToFire) tapCandidate = false;  // a shot, no tap
            }));
    if (CoreTouchManager* touches = battle.Machinery().Touches())
        battleSubscriptions.push_back(touches->CoreTouchEvent.Subscribe(
            [this](int, TouchType type, engine::Vec2 position, engine::Transform* hud, engine::Transform*,
                   engine::Transform*) { HandleTouch(type, position, hud); }));
}

HeroInfoPanelButtonScript* InfoPanelController::ShownButton() const { return previousHerInfoPanelButtonScript.Get(); }

PanelScript* InfoPanelController::OpenPanel() const { return infoPanel.Get(); }

// ---- taps ----------------------------------------------------------------------------------

void InfoPanelController::HandleTouch(TouchType type, engine::Vec2 position, engine::Transform* hud) {
    switch (type) {
        case TouchType::Began: {
            const PanelModel* panels = PanelModel::instance();
            tapStart = position;
            // A touch can become a tap only if it starts off the HUD and with no panel open.
            tapCandidate = !hud && !(panels && panels->ActivePanelCount() > 0);
            return;
        }
        case TouchType::Moved:
            // Once the finger has strayed too far the touch stays disqualified, even if it returns
            // to its start.
            if ((position - tapStart).Length() > MaxTapTravel) tapCandidate = false;
            return;
        case TouchType::Ended: {
            // The distance is checked again because the release position may differ from the last
            // reported move.
            const bool tap = tapCandidate && (position - tapStart).Length() <= MaxTapTravel;
            tapCandidate = false;
            if (tap) OnTap(position);
            return;
        }
    }
}

void InfoPanelController::OnTap(engine::Vec2 point) {
    // The shown icon is tried before the heroes, so a tap on it is not taken by a hero whose box
    // lies beneath.
    if (HeroInfoPanelButtonScript* shown = ShownButton(); shown && shown->IconContains(point)) {
        shown->OnClick();
        return;
    }
    const CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    // Heroes stand close together: the nearest one whose box holds the point.
    HeroScript* tapped = nullptr;
    float nearest = 0;
    // The box only decides who qualifies; among those the smallest straight distance wins. If the
    // point is 0.4 from one hero and 0.3 from another, and inside both boxes, the second is
    // chosen. On a tie the earlier hero in the list stays.
    for (HeroScript* hero : battle->AllLivingHeroes()) {
        const engine::Vec3 at = hero->Position();
        const engine::Vec2 off{point.x - at.x, point.y - at.y};
        if (std::abs(off.x) > HeroTapHalfSize.x || std::abs(off.y) > HeroTapHalfSize.y) continue;
        if (!tapped || off.Length() < nearest) {
            tapped = hero;
            nearest = off.Length();
        }
    }
    if (tapped) OpenInfoPanel(tapped);
}

// ---- opening and the info button -----------------------------------------------------------

void InfoPanelController::OpenInfoPanel(HeroScript* heroScript) {
    // Opening takes two calls for the same hero: the first shows its info button, the second opens
    // the panel. A call for another hero moves the button there instead.
    HeroInfoPanelButtonScript* button = heroScript ? heroScript->infoPanelButton.Get() : nullptr;
    // StopWaitAndFade ends only the waiting routine, so a fade tween that is already running has
    // to be stopped here.
    if (engine::GameObject* icon = currentInfoPanelIcon.Get()) ZVTool::StopFade(icon);
    // Refused for a hero without a button, before the first player turn, during targeting and
    // while balls are in play.
    if (!button || !gameStarted || targetingViewEnabled || ballsFiring) return;
    HeroInfoPanelButtonScript* last = ShownButton();
    if (last) last->HideAll();
    if (last != button) {
        ShowInfoButton(*button);
        previousHerInfoPanelButtonScript = engine::Handle<HeroInfoPanelButtonScript>(button);
        return;
    }
    ShowSelectionForOpening(*button);
    // Forgetting the button makes the next tap on this hero start again with the first step.
    previousHerInfoPanelButtonScript = {};
    PanelScript* panel = PanelRegistry::OfRun().Open(BattlePanelIds::kBattleHeroInfo, heroScript);
    infoPanel = engine::Handle<PanelScript>(panel);
    // If no panel opened there is nothing to listen to, and the selection is left to the timed
    // fade.
    if (!panel) return;
    // Closing the panel takes the selection square off the board. It is switched off directly, as
    // the button was forgotten when the panel opened.
    panelClosed = panel->OnPanelDestroyed.Subscribe([this](PanelScript*) {
        panelClosed = {};
        if (engine::GameObject* square = currentsquareSelect.Get()) square->SetActive(false);
        HideShownButton();
    });
}

void InfoPanelController::ShowInfoButton(HeroInfoPanelButtonScript& button) {
    StopWaitAndFade();
    engine::GameObject* icon = button.InfoPanelIcon.Get();
    if (icon) {
        if (auto* sprite = icon->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = engine::Color::White();
        // The scale is reset before it is read below as the target of the grow tween; otherwise an
        // icon caught in mid-pulse would settle at the wrong size.
        if (PulseScaleScript* pulse = icon->GetComponent<PulseScaleScript>()) pulse->ResetScale();
    }
    for (const auto* part : {&button.InfoPanelIcon, &button.InfoPanelIconPS, &button.SquareSelect})
        if (engine::GameObject* object = part->Get()) object->SetActive(true);
    currentInfoPanelIcon = button.InfoPanelIcon;
    currentsquareSelect = button.SquareSelect;
    if (icon)
        ZVTool::Scale(icon, {0, 0, 0}, icon->transform().LocalScale(), growDuration, engine::Ease::OutBack, {},
                      [self = engine::Handle<InfoPanelController>(this)] {
                          if (self) self->StartCurrentPulses();
                      });
    // The countdown starts together with the growth, so growDuration counts as part of
    // waitAndFadeDuration.
    BeginWaitAndFade();
}

// Unlike ShowInfoButton this does not activate the icon, which OpenInfoPanel has just hidden; only
// its particles and the square return, with no growth to wait for.
void InfoPanelController::ShowSelectionForOpening(HeroInfoPanelButtonScript& button) {
    StopWaitAndFade();
    for (const auto* part : {&button.InfoPanelIconPS, &button.SquareSelect})
        if (engine::GameObject* object = part->Get()) object->SetActive(true);
    currentInfoPanelIcon = button.InfoPanelIcon;
    currentsquareSelect = button.SquareSelect;
    StartCurrentPulses();
    BeginWaitAndFade();
}

void InfoPanelController::StartCurrentPulses() {
    for (const auto* part : {&currentInfoPanelIcon, &currentsquareSelect})
        if (PulseScaleScript* pulse = PulseOf(*part)) pulse->StartPulse();
}

void InfoPanelController::HideShownButton() {
    if (HeroInfoPanelButtonScript* shown = ShownButton()) shown->HideAll();
    previousHerInfoPanelButtonScript = {};
}

// Blocking reuses the targeting flag, so the end of a skill's targeting or a new battle lifts it
// just as EnableInfoPanelController does.
void InfoPanelController::DisableInfoPanelController() {
    HideShownButton();
    targetingViewEnabled = true;
}

void InfoPanelController::EnableInfoPanelController() { targetingViewEnabled = false; }

void InfoPanelController::StopWaitAndFade() {
    StopRoutine(waitAndFade);
    waitAndFade = {};
}

void InfoPanelController::BeginWaitAndFade() {
    // Restarting the countdown here keeps at most one waiting routine alive.
    StopWaitAndFade();
    waitAndFade = StartRoutine([](InfoPanelController* self) -> engine::Routine {
        co_await engine::WaitSeconds(self->waitAndFadeDuration);
        // The icon is looked up after the wait, since it may have been replaced or destroyed in
        // the meantime.
        engine::GameObject* icon = self->currentInfoPanelIcon.Get();
        if (!icon) co_return;
        ZVTool::FadeTo(icon, kWhiteClear, self->fadeDuration, 0, false, {},
                       [handle = engine::Handle<InfoPanelController>(self)] {
                           // Hiding follows the fade, so the particles and the square disappear
                           // together with the icon and the button is forgotten.
                           if (handle) handle->HideShownButton();
                       });
    }(this));
}
