/*
 * Turns touches into shots and shows the aim while the player drags. A game state change enters or
 * leaves the battle; entering subscribes to the battle's events and to the touch controller, and
 * those events switch aiming on and off. A drag stores its aim vectors in a small ring, and the
 * release hands one of them, negated, to the fire action, which is used up by the shot. Aim
 * vectors point down, away from the shot, in both aiming styles. While balls are live and aiming
 * is off, the same touches are read as a swipe that ends the balls.
 */
#include "src/battle/heroes/FiringScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/resources/Templates.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "src/app/ABTestingModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallAttackLineScript.h"
#include "src/battle/heroes/BallLineShootFXScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/HintAimerVisuals.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/PanelModel.h"

namespace {

using SV = ServerVarsModel;
/// A vector this short or shorter counts as no direction.
constexpr float kZeroLength = 1e-5f;
/// A stored aim whose squared length is below this counts as an empty ring slot.
constexpr float kZeroVector = 1e-10f;

// Returns the zero vector for an input too short to have a direction, which avoids a division by
// zero.
engine::Vec2 Normalized(engine::Vec2 v) {
    const float length = v.Length();
    return length > kZeroLength ? v * (1.0f / length) : engine::Vec2{};
}

double GameNow() { return engine::Time::Current().GameTime(); }

// A missing template is logged and gives null, so the code using these objects tests them first
// and the battle goes on without that part.
engine::GameObject* InstantiateOrLog(const char* path, engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(path, parent);
    if (!object) ZVDebug::LogError(std::string("[FiringScript] Missing template ") + path);
    return object;
}

/// The touch area's bounds from the HUD bars, or an unbounded area without a HUD.
float BottomBarY(const CoreGameHUD* hud) { return hud ? hud->GetBottomBarYPos() : std::numeric_limits<float>::lowest(); }
float TopBarY(const CoreGameHUD* hud) { return hud ? hud->GetTopBarYPos() : std::numeric_limits<float>::max(); }

}  // namespace

// ---- creation -----------------------------------------------------------------------------

FiringScript* FiringScript::Of(const engine::Component& part) {
    // Null when the component belongs to no battle session.
    const BattleSession* session = BattleSession::Of(part);
    return session ? session->Firing() : nullptr;
}

void FiringScript::Awake() {
    // A part of the controller's machinery: the aimer, the launch indicator and the attack
    // line it builds reach the battle through the link the controller put on its object.
    aimerGO = InstantiateOrLog(AimerTemplatePath, &transform());
    Aimer = aimerGO ? aimerGO->GetComponent<AimerScript>() : nullptr;
    if (Aimer) {
        Aimer->Init(this);
        // The aimer stays hidden until SetActive shows it.
        Aimer->ActivateObjects(false);
    }
    launcherGO = InstantiateOrLog(LaunchIndicatorTemplatePath, &transform());
    ballAttackLineGO = InstantiateOrLog(BallAttackLineTemplatePath, &transform());
    if (ballAttackLineGO) ballAttackLineGO->SetActive(false);
    lineShootFXGO = InstantiateOrLog(BallLineShootFXTemplatePath, &transform());
    if (launcherGO) launcherGO->transform().SetPosition(LauncherParkPosition);
    fireVectors = {};
    if (aimerGO) {
        // The hint arrow is a child of the aimer, so it moves along when UpdateFiringPosition
        // moves the aimer.
        if (engine::GameObject* arrow = InstantiateOrLog(HintAimerTemplatePath, &aimerGO->transform())) {
            arrow->transform().SetLocalPosition({0, 0, 0});
            hintAimer = arrow->GetComponent<HintAimerVisuals>();
        }
    }
    // This subscription lasts as long as the object and is separate from battleSubscriptions,
    // which LeaveBattle clears; otherwise the next battle would never be entered.
    if (GameController* spine = GameController::instance())
        gameStateSubscription = spine->GameStateChangedDelegate.Subscribe([this](GameState s) { OnGameStateChanged(s); });
}

void FiringScript::OnDestroy() {
    // The callbacks capture `this`, so both sets of subscriptions end here with the object.
    gameStateSubscription.Reset();
    battleSubscriptions.clear();
}

// ---- calls of the battle ------------------------------------------------------------------

void FiringScript::SetFireAction(FireAction action) {
    // One action serves one shot: HandleRelease empties it when it fires, so it has to be set
    // again before the next one.
    fireAction = std::move(action);
    AimerCanAim = true;
}

void FiringScript::EnableAimer() {
    if (ballAttackLineGO) ballAttackLineGO->SetActive(true);
    AimerCanAim = true;
    // The lowest touch height that aims in the simple style: an aimer at y -4 with an offset of
    // 0.5 accepts touches from -4.5 up.
    minAimerActivation = AimerPosition().y - SV::MinAimerVisibleOffsetY;
}

void FiringScript::DisableAimer() {
    AimerCanAim = false;
    if (ballAttackLineGO) ballAttackLineGO->SetActive(false);
    // A delayed enable may still be waiting; without this stop it would switch the aimer back on
    // shortly after it was disabled.
    StopRoutine(delayedEnableRoutine);
    delayedEnableRoutine = {};
}

void FiringScript::UpdateFiringPosition(engine::Vec2 firePosition) {
    if (aimerGO) aimerGO->transform().SetPosition({firePosition.x, firePosition.y, -10});
    if (launcherGO) launcherGO->transform().SetPosition({firePosition.x, firePosition.y, 0});
    // The limit depends on the aimer's height, so it is computed again after each move of the
    // aimer.
    minAimerActivation = AimerPosition().y - SV::MinAimerVisibleOffsetY;
}

// A differential of zero or less turns snapping off.
void FiringScript::SetSnapPosition(engine::Vec2 position, float differential) {
    snapPosition = position;
    snapDifferential = differential;
}

void FiringScript::SetActive(bool active) {
    if (Aimer) Aimer->ActivateObjects(active);
}

engine::Vec3 FiringScript::AimerPosition() const { return aimerGO ? aimerGO->transform().Position() : engine::Vec3{}; }

// Returns false and raises nothing when the status is unchanged or aiming is off. A caller that
// ends aiming must therefore change the state before it clears AimerCanAim.
bool FiringScript::ChangeState(FiringStatus to) {
    if (to == currentFiringStatus || !AimerCanAim) return false;
    previousFiringStatus = currentFiringStatus;
    currentFiringStatus = to;
    FiringAimerStatusDelegate.Invoke(to, previousFiringStatus);
    return true;
}

void FiringScript::UpdateAimerView(engine::Vec2 aim, engine::Vec2 position, float dragDistance, bool isDraggedUp) {
    if (Aimer) Aimer->UpdateAimer(aim, position, dragDistance, isDraggedUp);
}

// ---- touches ------------------------------------------------------------------------------

void FiringScript::HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position) {
    // An open panel takes the touches, the release included, so the firing status stays as it was.
    if (const PanelModel* panels = PanelModel::instance(); panels && panels->ActivePanelCount() > 0) return;
    if (!AimerCanAim) {
        if (ballsLive) HandleTouchBallsLive(touchType, position);
        return;
    }
    switch (touchType) {
        case TouchType::Began:
            // The lower limit is inclusive and the upper one exclusive. A touch that begins
            // outside leaves the status alone, so it does not start an aim.
            if (position.y < minLaunchYPos || position.y >= maxLaunchYPos) return;
            // Emptying the ring keeps vectors of an earlier drag out of this shot.
            fireVectors = {};
            currentFireVectorIndex = 0;
            startPositions[touchIndex] = position;
            startTimes[touchIndex] = GameNow();
            ChangeState(FiringStatus::AimerActivated);
            UpdateAimerView({}, position, 0, false);
            return;
        case TouchType::Moved:
            // After a cancel or a shot, further moves are ignored until a new touch begins.
            if (currentFiringStatus != FiringStatus::AimerActivated &&
                currentFiringStatus != FiringStatus::AimerReadyToFire)
                return;
            HandleMove(touchIndex, position);
            return;
        case TouchType::Ended:
            HandleRelease(touchIndex, position);
            return;
    }
}

// In the PullBoth style the drag from its starting point sets the aim; otherwise the line between
// the touch and the aimer does. Both then snap the aim, store it if it may be fired, and set the
// status that HandleRelease checks.
void FiringScript::HandleMove(int touchIndex, engine::Vec2 position) {
    const engine::Vec2 start = startPositions[touchIndex];
    const float dragAngle = SV::MinAimerDragAngle;
    engine::Vec2 aim{};
    const OptionsController* options = OptionsController::instance();
    if (options && options->AimerFiringStyleState == AimerFiringStyle::PullBoth) {
        const float dragDistance = (position - start).Length();
        const bool draggedUp = position.y > start.y;
        // Dragging up or down both give an aim that points down. From (0, 0), a drag to (2, 3)
        // gives (-2, -3) and fires along (2, 3); a drag to (2, -3) gives (2, -3) and fires along
        // (-2, 3).
        aim = draggedUp ? start - position : position - start;
        const float slope = std::abs(aim.y / aim.x);  // +inf straight up, NaN without a drag
        // A slightly too flat aim is raised to the least slope. With limits of 0.1 and 0.2, the
        // aim (5, -0.75) has slope 0.15 and becomes (5, -1); at 0.1 or flatter it is not changed
        // and cannot be fired.
        if (SV::MinAimerVisibleAngle < slope && slope < dragAngle) aim.y = -std::abs(aim.x * dragAngle);
        SnapVectorLogic(aim);
        // `slope` is the one of the raw drag, before raising and snapping, so a snap cannot make a
        // flat drag ready. A NaN slope fails this test as well.
        if (dragDistance > MIN_DRAG_DISTANCE && slope > SV::MinAimerVisibleAngle) {
            TryRegisterFireVector(aim);
            ChangeState(FiringStatus::AimerReadyToFire);
        } else {
            ChangeState(FiringStatus::AimerActivated);
        }
        UpdateAimerView(aim, position, dragDistance, draggedUp);
        return;
    }
    const engine::Vec3 aimer = AimerPosition();
    // The shot goes towards the finger: with the aimer at (0, 0) and a touch at (3, 4) the aim is
    // (-3, -4), which is negated on release.
    aim = engine::Vec2{aimer.x, aimer.y} - position;
    // A touch below the aimer, or too flat, gives the flattest allowed aim on the touch's side:
    // with x 5 and a least slope of 0.2, y becomes -1.
    if (std::abs(aim.y / aim.x) < dragAngle || position.y < aimer.y) aim.y = -std::abs(aim.x * dragAngle);
    aim.y = -std::abs(aim.y);
    SnapVectorLogic(aim);
    const double held = GameNow() - startTimes[touchIndex];
    // The hold time keeps a short tap from firing in this style.
    if (position.y >= minAimerActivation && held > MIN_SIMPLE_AIMER_FIRE_DURATION) {
        TryRegisterFireVector(aim);
        ChangeState(FiringStatus::AimerReadyToFire);
    } else {
        ChangeState(FiringStatus::AimerActivated);
    }
    // This style has no drag length, so the view gets a fixed one.
    UpdateAimerView(aim, position, 10, true);
}

// Fires only from a ready aim held long enough; any other release cancels. A cancel keeps the fire
// action and AimerCanAim, so the player can simply aim again.
void FiringScript::HandleRelease(int touchIndex, engine::Vec2 position) {
    if (currentFiringStatus == FiringStatus::AimerReleased) return;
    const auto began = startTimes.find(touchIndex);
    const double now = GameNow();
    // A ready aim whose every vector fell within the ring's spacing has no direction: firing
    // it would launch balls that never move, so it cancels like an aim never made.
    if (currentFiringStatus == FiringStatus::AimerReadyToFire && began != startTimes.end() &&
        now - began->second > MIN_FIRE_DURATION && GetStableFireVector().LengthSquared() >= kZeroVector) {
        endPositions[touchIndex] = position;
        endTimes[touchIndex] = now;
        const float dragDistance = (position - startPositions[touchIndex]).Length();
        // Must come before AimerCanAim is cleared, as ChangeState refuses any change once aiming
        // is off.
        ChangeState(FiringStatus::AimerReleased);
        const engine::Vec2 stable = GetStableFireVector();
        // The member is emptied before the call, so the action cannot run twice for one setting.
        // The minus turns the downward aim into the upward shot: (-2, -3) is fired as (2, 3).
        if (FireAction action = std::exchange(fireAction, nullptr)) action(-stable);
        AimerCanAim = false;
        UpdateAimerView(stable, position, dragDistance, false);
        return;
    }
    ChangeState(FiringStatus::AimerCanceled);
    UpdateAimerView({}, position, 0, false);
}

void FiringScript::HandleTouchBallsLive(TouchType touchType, engine::Vec2 position) {
    if (touchType == TouchType::Began) {
        swipeDownStart = position.y;
        swipeDownStartTime = float(GameNow());
    } else if (touchType == TouchType::Moved) {
        // The time is taken from the start of the swipe, not from the current move. A touch that
        // began before the balls went live, such as the drag of the shot itself, therefore cannot
        // end them.
        if (position.y < swipeDownStart && swipeDownStart - position.y > SWIPE_DOWN_THRESHOLD &&
            swipeDownStartTime - ballsLiveStartTime > MIN_BALLS_LIVE_SWIPE_TIME)
            if (CoreGameController* controller = BattleLink::Of(*this)) controller->DestroyAllBalls();
    }
}

// ---- the ring of fire vectors and the snap ------------------------------------------------

void FiringScript::TryRegisterFireVector(engine::Vec2 vector) {
    // Spaced on the unscaled clock rather than the UTC wall clock: the same in the window,
    // and a headless replay of the same touches stores the same vectors.
    const double now = engine::Time::Current().UnscaledTime();
    // Vectors that come too soon after the last stored one are dropped, so the ring covers a
    // stretch of time and not just the last few move events.
    if (now - lastStoredFireVectorTime <= FIRE_VECTOR_GAP) return;
    lastStoredFireVectorTime = now;
    RegisterFireVector(vector);
}

void FiringScript::RegisterFireVector(engine::Vec2 vector) {
    fireVectors[size_t(currentFireVectorIndex)] = vector;
    // Once the ring is full, the next slot to write is the one with the oldest vector.
    currentFireVectorIndex = (currentFireVectorIndex + 1) % FIRE_VECTOR_SIZE;
}

// With two vectors stored the index is 2: slot 2 is empty and slot 1, the newer one, is returned.
// With six stored the index is 1, and slot 1 holds the second vector, the oldest one left.
engine::Vec2 FiringScript::GetStableFireVector() const {
    // Walking down from the next slot to write: before the ring wraps, that slot is empty and
    // the walk finds the newest vector; once it has wrapped, the slot holds the oldest of
    // the last five, so the final moments of the drag do not turn the shot.
    for (int i = currentFireVectorIndex; i > 0; --i)
        if (fireVectors[size_t(i)].LengthSquared() >= kZeroVector) return fireVectors[size_t(i)];
    // Also the answer when the index is 0: the ring is then empty and the result is zero, or it
    // has just wrapped and slot 0 is the oldest.
    return fireVectors[0];
}

void FiringScript::SnapVectorLogic(engine::Vec2& aimVector) {
    if (snapDifferential <= 0) return;
    const engine::Vec3 aimer = AimerPosition();
    // Built the same way round as the aim, from the target to the aimer, so the negated shot heads
    // for the snap position.
    aimerRelativeSnapPosition = engine::Vec2{aimer.x, aimer.y} - snapPosition;
    // Both vectors are brought to length 1, so the drag's length plays no part and the
    // differential limits the angle: 0.1 is about 5.7 degrees.
    if ((Normalized(aimVector) - Normalized(aimerRelativeSnapPosition)).Length() < snapDifferential) {
        aimVector = aimerRelativeSnapPosition;
        // The flag makes the event fire once on entering the snap range, not on every move inside
        // it.
        if (!isAimerSnapped) {
            isAimerSnapped = true;
            SnapEnteredDelegate.Invoke();
        }
    } else if (isAimerSnapped) {
        SnapExitDelegate.Invoke();
        isAimerSnapped = false;
    }
}

void FiringScript::ResetFiringState() {
    fireAction = nullptr;
    fireVectors = {};
    currentFireVectorIndex = 0;
    // The lowest value lets the first vector after a reset through the spacing test.
    lastStoredFireVectorTime = std::numeric_limits<double>::lowest();
    // Set directly and not through ChangeState, so no status event is raised and the reset also
    // works while aiming is off.
    currentFiringStatus = FiringStatus::None;
    previousFiringStatus = FiringStatus::None;
}

// ---- the battle's events ------------------------------------------------------------------

void FiringScript::OnGameStateChanged(GameState state) {
    // A snap target does not outlive a change of game state.
    snapDifferential = 0;
    if (state == GameState::CoreGame)
        EnterBattle();
    else
        LeaveBattle();
}

void FiringScript::EnterBattle() {
    // Entering again without leaving first would otherwise leave every handler subscribed twice.
    battleSubscriptions.clear();
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    auto lengthUpdate = [this](BonusType type, float) {
        if (type == BonusType::AimerLengthBase || type == BonusType::AimerLengthMult) UpdateAimerLength();
    };
    for (HeroScript* hero : controller->AllHeroes())
        if (hero) battleSubscriptions.push_back(hero->OnBonusUpdated().Subscribe(lengthUpdate));
    if (controller->State().Player)
        battleSubscriptions.push_back(controller->State().Player->OnBonusUpdated.Subscribe(lengthUpdate));

    // The open second parameter lets one handler serve events that pass different kinds of skill.
    auto disable = [this](HeroScript*, auto*) { DisableAimer(); };
    auto delayedEnable = [this](HeroScript*, ActiveSkill*) { StartDelayedEnable(); };
    battleSubscriptions.push_back(controller->Events().OnTargetingStarted.Subscribe(disable));
    battleSubscriptions.push_back(controller->Events().OnHeroSkillPersistentEffectStart.Subscribe(disable));
    // A cancelled and a completed skill both bring the aimer back, but only after the short wait
    // in StartDelayedEnable.
    battleSubscriptions.push_back(controller->Events().OnActiveSkillCancelled.Subscribe(delayedEnable));
    battleSubscriptions.push_back(controller->Events().OnActiveSkillComplete.Subscribe(delayedEnable));
    battleSubscriptions.push_back(controller->Events().OnHeroSkillPersistentEffectComplete.Subscribe(
        [this](HeroScript*, HeroSkill*) { OnPersistentEffectComplete(); }));
    battleSubscriptions.push_back(controller->Events().OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayer(); }));
    battleSubscriptions.push_back(
        controller->Events().OnFiringPositionChanged.Subscribe([this](engine::Vec2 p) { UpdateFiringPosition(p); }));
    // From here on touches can count as swipes, provided that aiming is off. The time stamp is
    // what HandleTouchBallsLive measures against.
    battleSubscriptions.push_back(controller->Events().OnBallsLaunched.Subscribe([this](engine::Vec2) {
        ballsLive = true;
        ballsLiveStartTime = float(GameNow());
        snapDifferential = 0;
        PlayLineShootFX();
    }));
    battleSubscriptions.push_back(controller->Events().OnBallsReturned.Subscribe([this] { ballsLive = false; }));
    // The battle's touches come from the touch controller (it converts them to the world).
    if (TouchController* touches = TouchController::instance())
        battleSubscriptions.push_back(touches->touchEvent.Subscribe(
            [this](int index, TouchType type, engine::Vec2 position) { HandleTouch(index, type, position); }));
    // The bonus events report changes only, so the length at the start of the battle is set here.
    UpdateAimerLength();
    if (const ABTestingModel* abTests = ABTestingModel::instance(); abTests && abTests->ShouldTurnHintAimerOn(controller->State().GameType, controller->State().Stage)) {
        battleSubscriptions.push_back(controller->Events().OnTurnStartPlayer.Subscribe([this] { StartHintAimer(); }));
        // Clearing puts the hint back to Ready, without which StartHintAimer would do nothing on
        // the next turn.
        battleSubscriptions.push_back(controller->Events().OnBallsReady.Subscribe([this] { ClearHintAimer(); }));
    }
}

void FiringScript::LeaveBattle() {
    // Done first, so no battle event or touch reaches the parts being put away below.
    battleSubscriptions.clear();
    if (launcherGO) launcherGO->transform().SetPosition(LauncherParkPosition);
    if (Aimer) Aimer->ActivateObjects(false);
    if (ballAttackLineGO) ballAttackLineGO->SetActive(false);
    ResetFiringState();
    ClearHintAimer();
    allHintAimerEnemies.clear();
}

// Does nothing until the aimer, the battle and its player all exist; the configured minimum is
// passed to the player as the base of the length.
void FiringScript::UpdateAimerLength() {
    CoreGameController* controller = BattleLink::Of(*this);
    if (Aimer && controller && controller->State().Player)
        Aimer->UpdateAimerLength(controller->State().Player->GetAimerLength(SV::MinAimerLength));
}

// Gives 0 without a battle.
int FiringScript::TotalBallCount(const CoreGameController* battle) {
    int balls = 0;
    if (battle)
        for (const HeroScript* hero : battle->AllHeroes()) balls += hero->GetBallCount();
    return balls;
}

void FiringScript::PlayLineShootFX() {
    auto* fx = lineShootFXGO ? lineShootFXGO->GetComponent<BallLineShootFXScript>() : nullptr;
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!fx || !controller || !ballAttackLineGO) return;
    // Along the launch line, lit where the shot leaves it.
    const engine::Vec3 line = ballAttackLineGO->transform().Position();
    // The height comes from the launch position, the rest from the attack line; the z value is 0.1
    // lower than the line's so the two do not share a plane.
    lineShootFXGO->transform().SetPosition({line.x, controller->LaunchPos().y, line.z - 0.1f});
    // The effect works with its own position value along the line, so the launch x is converted
    // first.
    fx->playLightningBallFX(fx->PositionValueOf(controller->LaunchPos().x));
}

void FiringScript::OnTurnStartPlayer() {
    // The launch indicator counts the balls itself, when they are ready.
    AudioManager::PlayOneSound(SoundEnum::PlayerTurnStart);
    if (ballAttackLineGO && launcherGO) {
        const engine::Vec3 launcher = launcherGO->transform().Position();
        const engine::Vec3 line = ballAttackLineGO->transform().Position();
        // Only the height follows the launcher; the line keeps its own x and z.
        ballAttackLineGO->transform().SetPosition({line.x, launcher.y, line.z});
        ballAttackLineGO->SetActive(true);
        if (auto* attackLine = ballAttackLineGO->GetComponent<BallAttackLineScript>()) {
            if (engine::GameObject* shown = attackLine->ballAttackLine.Get()) shown->SetActive(true);
            attackLine->BallReadyForAttack(launcher, TotalBallCount(BattleLink::Of(*this)));
        }
    }
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    const CoreGameHUD* hud = parts ? parts->Hud() : nullptr;
    // The bars are read again at each player turn, so a changed layout counts from the next turn.
    // Without a HUD the limits let every height through.
    minLaunchYPos = BottomBarY(hud);
    maxLaunchYPos = TopBarY(hud);
    ballsLive = false;
}

void FiringScript::StartDelayedEnable() {
    // At most one delayed enable is waiting; a newer one starts the wait again.
    StopRoutine(delayedEnableRoutine);
    // `self` is a parameter and not a capture on purpose: the coroutine keeps its parameters,
    // while the lambda object with its captures is gone after this statement, before the wait
    // ends.
    delayedEnableRoutine = StartRoutine([](FiringScript* self) -> engine::Routine {
        co_await engine::WaitSeconds(0.1);
        CoreGameController* controller = BattleLink::Of(*self);
        // Tested after the wait, because another targeting may have begun or the last objects may
        // have died in the meantime.
        if (controller && !controller->AllCurrentObjectsDead() && !controller->State().IsTargetingActive)
            self->EnableAimer();
    }(this));
}

void FiringScript::OnPersistentEffectComplete() {
    CoreGameController* controller = BattleLink::Of(*this);
    // The aimer returns only in a player turn that has not fired yet and in which it had already
    // been enabled; an effect that ends at another time must not open aiming.
    if (controller && controller->State().CurrentTurnType == CoreGameController::TurnType::PlayerTurn &&
        !controller->State().HasFired && controller->State().HasEnabledAimer)
        EnableAimer();
}
