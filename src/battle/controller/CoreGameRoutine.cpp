// The battle routine after its set-up: the opening, the turn loop and the player turn around
// one shot (balls created, launched one LaunchDelay apart along the aim, awaited back), the
// ball-destroyed rule that picks the next launch point, mid-shot launches, the ball
// speed-up.
//
// The routine and the enemy turn run in the scheduler's normal segment, the player turn in
// its late segment (after the frame's updates, so a touch handled this frame is seen); all
// three carry the battle tag, so the end of the battle stops them together.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameSimulation.h"
#include "src/battle/controller/CoreGameTutorialMode.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BannerManager.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/foundation/audio/AudioManager.h"

namespace {
using Tags = GameParameterTags;

// ---- helpers ----------------------------------------------------------------------------

/// The row-0 cell whose x is nearest `x` (the lower column on a tie), or null.
const StageCell* ClosestBottomCell(const StageScript* board, float x) {
    if (!board) return nullptr;
    const StageCell* closest = nullptr;
    for (int column = 0; column < board->Columns; ++column) {
        const StageCell* cell = board->GetCell(column, 0);
        // The strict comparison keeps the earlier column: with cells at 1 and 2, an x of 1.5 picks
        // the cell at 1. Columns without a row-0 cell are passed over.
        if (cell && (!closest || std::abs(cell->Position().x - x) < std::abs(closest->Position().x - x)))
            closest = cell;
    }
    return closest;
}

/// `value` within [low, high]; the middle of the range when it is empty (a board narrower
/// than a ball).
float ClampOrCentre(float value, float low, float high) {
    // std::clamp is undefined when low exceeds high, so an empty range needs its own answer: low 1
    // and high -1 give 0.
    return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
}

double Now() { return engine::Time::Current().GameTime(); }

/// The opening banners: a dungeon's win conditions, a gauntlet's stage effect.
void PlayIntroBanner(const CoreGameController& controller) {
    const CoreGameHUD* hud = controller.Machinery().Hud();
    BannerManager* banners = hud ? hud->bannerManager.Get() : nullptr;
    if (!banners) return;
    if (controller.State().GameType == ::GameType::Dungeon) {
        const StageScript* board = controller.State().CurrentStage.Get();
        const StageGenerator* generator = board ? board->Generator() : nullptr;
        if (!generator) return;
        for (const GameCondition* condition : generator->GetWinningConditions())
            banners->SpawnGameConditionBanner(condition);
    } else if (controller.State().GameType == ::GameType::Gauntlet) {
        const CoreGameGauntlet* gauntlet = controller.Session() ? controller.Session()->Gauntlet() : nullptr;
        banners->SpawnGauntletBanner(gauntlet ? gauntlet->CurrentStageEffect() : nullptr);
    }
}

}  // namespace

// ---- the opening --------------------------------------------------------------------------

void CoreGameController::PlayIntroAnimation() {
    // An earlier move is ended before the camera is read, because the size read below becomes the
    // size the new move finishes at. A size read halfway through a zoom would stay as the resting
    // size.
    EndIntroAnimation();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float size = camera->orthographicSize;
    camera->orthographicSize = size * IntroZoomFactor;
    // The tween can outlive the camera, so its callback holds a handle and skips the write once
    // the camera is gone.
    engine::Handle<engine::Camera> held(camera);
    introCameraMove = ZVTool::TweenValue(
        size * IntroZoomFactor, size, introTime,
        [held](float value) {
            if (engine::Camera* c = held.Get()) c->orthographicSize = value;
        },
        engine::Ease::OutQuad);
}

// With no tween engine or no move playing this only clears the stored id, so PlayIntroAnimation
// can call it unconditionally.
void CoreGameController::EndIntroAnimation() {
    if (engine::TweenEngine::HasCurrent() && engine::TweenEngine::Current().IsPlaying(introCameraMove))
        engine::TweenEngine::Current().Kill(introCameraMove, true);
    introCameraMove = {};
}

// CoreGame awaits this after GenerateFirstWave, so the first wave has been requested before the
// budgets are counted and the board objects are told of the start. The steps run strictly in turn:
// screen open, banners, object start, hero entrances, dialog, and the firing control last.
// RunTurns begins only when this has finished.
engine::Routine CoreGameController::OpenBattle() {
    // The area and the stage as the player counts them; 0 for what the stage does not have.
    const StageRef& stage = Record().Stage;
    events_.OnStageStart.Invoke(stage.mode == StageRef::Mode::Campaign ? stage.areaIndex + 1 : 0,
                                stage.HasIndex() ? stage.index + 1 : 0);
    ApplyShotBudgets();

    PlayIntroAnimation();
    // Without a transition in progress there is no opening to wait for: the screen is open.
    Record().screenOpened = !TransitionAnimation::IsScreenClosed() && !TransitionAnimation::IsScreenMoving();
    engine::Subscription screenOpen;
    if (TransitionAnimation* transition = TransitionAnimation::instance(); transition && !Record().screenOpened)
        screenOpen = transition->OnScreenOpen.Subscribe([this] { Record().screenOpened = true; });
    while (!Record().screenOpened) co_await engine::WaitFrames(1);
    // The subscription's callback captures this controller and has nothing more to do once the
    // flag is set, so it is dropped here rather than at the end of the routine.
    screenOpen.Reset();

    PlayIntroBanner(*this);
    // Handles are collected first because one object's OnGameStart may remove others. Walking the
    // list this way skips an object that has gone instead of calling through a dangling pointer.
    std::vector<engine::Handle<GridObject>> boardObjects;
    for (GridObject* object : GetAllGridObjectsInOrder()) boardObjects.push_back(engine::MakeHandle(object));
    for (const engine::Handle<GridObject>& object : boardObjects)
        if (GridObject* live = object.Get()) live->OnGameStart();
    FireEvent(events_.OnGameStart);
    co_await WaitForAll(MAX_WAIT_TIME_INIT);

    // A tutorial battle's script brings its heroes in when its story wants them.
    if (!session_->TutorialMode()) {
        AudioManager::PlayOneSound(SoundEnum::HeroCardsAppear);
        for (HeroScript* hero : AllHeroes()) StartHeroEntrance(*hero, Wait());
        co_await WaitForAll(MAX_WAIT_TIME);
    }

    // The start events and entrances above may already have ended the battle, in which case no
    // dialog is started. A stage without a design is announced by its own id, and an empty team by
    // an empty hero id.
    if (!Record().gameEnded) {
        const std::string& stageId = Record().Stage.id;
        StageDesignModel* designs = StageDesignModel::instance();
        StageDesignModel::DesignPtr design = designs ? designs->GetStageDesignInfo(stageId) : nullptr;
        const std::vector<HeroScript*> heroes = AllHeroes();
        const std::string firstHeroId = heroes.empty() ? "" : heroes.front()->HeroId();
        FireEvent(events_.DialogStartEvent, design ? design->ID() : stageId, DialogLocation::StageStart, ResultEnum::Pass,
                  firstHeroId, IsStageCompleted());
    }
    while (DialogIsRunning()) co_await engine::WaitFrames(1);

    // The firing control is switched on only after the dialog has closed. Its position comes from
    // nextLaunchPos, which CoreGame sets to the first launch position before the opening.
    if (FiringScript* firing = machinery_.Firing()) {
        firing->SetActive(true);
        firing->UpdateFiringPosition(Record().nextLaunchPos);
    }
}

// Both budgets start from the rows of enemies still to come plus one, and the stage's own offsets
// are then added. With 9 rows remaining and a three-star offset of 2, ShotsFor3Stars is 9 + 1 + 2
// = 12. A negative or absent row count is taken as 0, which leaves a budget of 1 before offsets.
void CoreGameController::ApplyShotBudgets() {
    const StageGenerator* generator = Record().CurrentStage ? Record().CurrentStage->Generator() : nullptr;
    const int shots = std::max(generator ? generator->RowsEnemiesRemainingCount() : 0, 0) + 1;
    Record().ShotsFor3Stars = shots;
    Record().ShotsFor2Stars = shots;
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const std::optional<CampaignStageKey> key = Record().Stage.CampaignKey();
    if (const CampaignStageInfo* stage = campaign && key ? campaign->GetStageInfo(*key) : nullptr) {
        Record().ShotsFor3Stars += stage->Stars3Offset;
        Record().ShotsFor2Stars += stage->Stars2Offset;
    }
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const StageRef& ref = Record().Stage;
    if (const auto stage = events && ref.mode == StageRef::Mode::Event
                               ? events->GetGeneralizedEventStageInfo(ref.area, ref.areaIndex, ref.index)
                               : nullptr) {
        Record().ShotsFor3Stars += stage->Stars3Offset;
        Record().ShotsFor2Stars += stage->Stars2Offset;
    }
    // Values handed in with the battle's parameters win: the computed budget fills only a missing
    // tag. The Record fields keep the computed numbers either way, so the two can differ.
    // PercentCompletion reads the three-star tag and takes one off it.
    if (!Record().gameParameters.Contains(Tags::TotalShotsFor3Stars))
        Record().gameParameters.Set(Tags::TotalShotsFor3Stars, Record().ShotsFor3Stars);
    if (!Record().gameParameters.Contains(Tags::TotalShotsFor2Stars))
        Record().gameParameters.Set(Tags::TotalShotsFor2Stars, Record().ShotsFor2Stars);
}

// ---- the turn loop ------------------------------------------------------------------------

engine::Routine CoreGameController::RunTurns() {
    // One of three paths is taken: a simulation runs its own loop, a tutorial runs its script, and
    // any other battle repeats PlayTurn until gameEnded is set. The first two leave through
    // ExitCoreGame unless the battle has already ended by its conditions.
    engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
    const std::string tag(CoreGameRoutineTag);
    if (CoreGameSimulation* simulation = session_->Simulation()) {
        simulation->InitSimulator();
        co_await engine::WaitFor(scheduler.Start(simulation->SimulationLoop(), this, tag, engine::RoutineSegment::Late));
        if (Record().gameEnded) co_return;  // ended by its conditions: that end leaves the battle
        ExitCoreGame();  // writes the results while the screen closes
        co_return;
    }
    FireEvent(events_.OnFirstTurnPlayer);
    if (CoreGameTutorialMode* tutorial = session_->TutorialMode()) {
        // The script plays its turns and decides the end; leaving sends no result.
        co_await tutorial->RunScript();
        if (!Record().gameEnded) ExitCoreGame();
        co_return;
    }
    for (;;) {
        if (Record().gameEnded) co_return;
        co_await PlayTurn();
        // Only a cleared board with nothing left to spawn goes on to the wave change below.
        // Otherwise the next turn starts at once on the same wave.
        if (!Record().AreAllEnemiesSpawnedAndDead) continue;

        CleanUpGrid(true);
        co_await WaitForAll(MAX_WAIT_TIME);
        events_.OnWaveCompleted.Invoke();  // the win conditions may end the battle here
        if (Record().gameEnded) co_return;
        // Wait actions left over from the finished wave are dropped before the next wave is
        // generated, so the wait after it does not include them.
        allWaitActions.DropUnclaimed();
        // The flag describes the wave just cleared, so it is lowered before GenerateNextWave
        // brings in new enemies.
        Record().AreAllEnemiesSpawnedAndDead = false;
        if (Record().CurrentStage) Record().CurrentStage->GenerateNextWave(true);
        co_await WaitForAll(MAX_WAIT_TIME_TOTEM);
    }
}

// One full turn: the player's part, then the enemies' part if there is anything left to act, then
// the turn-end events. The two parts run as separate routines under the battle tag, each awaited
// to its end, so they never overlap.
engine::Routine CoreGameController::PlayTurn() {
    engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
    const std::string tag(CoreGameRoutineTag);
    // The count goes up before the shot, so during a turn it already includes that turn. This is
    // why PercentCompletion subtracts one.
    ++Record().Turn;
    co_await engine::WaitFor(scheduler.Start(PlayerTurn(), this, tag, engine::RoutineSegment::Late));

    Record().AreAllEnemiesSpawnedAndDead = AllEnemiesSpawnedAndDead();
    if (!Record().gameEnded && !Record().AreAllEnemiesSpawnedAndDead) {
        co_await engine::WaitFor(scheduler.Start(EnemyTurn(), this, tag));
        // The enemy turn can change the board, so the answer from before it no longer holds. The
        // same question is asked again after the OnTurnEnd waits, and RunTurns acts on that last
        // answer.
        Record().AreAllEnemiesSpawnedAndDead = AllEnemiesSpawnedAndDead();
    }
    FireEvent(events_.OnTurnEnd);
    co_await WaitForAll(MAX_WAIT_TIME);

    Record().AreAllEnemiesSpawnedAndDead = AllEnemiesSpawnedAndDead();
    // launchPos moves only here, once the turn is over. During the shot OnBallDestroyed writes
    // nextLaunchPos instead, so balls still being launched keep one common origin.
    Record().launchPos = Record().nextLaunchPos;
    UpdateSkillUsage();
}

// Counts consecutive turns that ended with the primary skill ready, meaning a cooldown of 0. A
// skill on cooldown, or no skill at all, sets the count back to 0. PlayerTurn hands the count to
// ShouldPromptSkillUse to decide whether to point at the button.
void CoreGameController::UpdateSkillUsage() {
    if (Record().primaryActiveSkill && Record().primaryActiveSkill->GetCooldown() == 0)
        ++Record().turnsNoPrimarySkillUsed;
    else
        Record().turnsNoPrimarySkillUsed = 0;
}

// ---- the player turn ----------------------------------------------------------------------

engine::Routine CoreGameController::PlayerTurn() {
    // The shot passes through fixed stages: aim, create balls, launch, wait until AllBalls is
    // empty, then EndPlayerTurn. Each stage raises its event and waits for the actions that event
    // started, so listeners can hold the turn back between stages.
    Record().CurrentTurnType = TurnType::PlayerTurn;
    Record().HasEnabledAimer = false;
    if (const PlayerModel* player = PlayerModel::instance();
        player && player->ShouldPromptSkillUse(Record().turnsNoPrimarySkillUsed))
        if (CoreGameTutorialPointing* pointing = session_->TutorialPointing())
            pointing->PointAtSkillButton();
    // finalWaveSpawned makes this a one-time announcement. With a MaxEnemyRow of 12 it comes at
    // the start of the first player turn that finds 12 or more rows spawned, and never on a boss
    // stage.
    if (!Record().finalWaveSpawned && Record().CurrentStage && !Record().CurrentStage->IsBossStage() &&
        Record().CurrentStage->RowsSpawnedCount() >= Record().CurrentStage->MaxEnemyRow()) {
        Record().finalWaveSpawned = true;
        // A tutorial's script decides its end: it has no last wave to announce.
        if (!session_->TutorialMode()) FireEvent(events_.OnFinalWave);
    }

    int ballCount = 0;
    for (HeroScript* hero : AllHeroes()) ballCount += hero->BallCount();
    FireEvent(events_.OnTurnStartPlayer);
    co_await WaitForAll(MAX_WAIT_TIME);
    if (ballCount <= 0) {  // bonuses may take a count below zero: no ball either way
        co_await PlayerTurnWithoutBalls();
        co_return;
    }

    FiringScript* firing = machinery_.Firing();
    // HasFired must be cleared before the fire action is installed, since FireAction sets it and
    // the loop below waits on it. A value left from the previous shot would end the aiming at
    // once.
    Record().HasFired = false;
    Record().HasEnabledAimer = true;
    Record().launchVector = {};
    if (firing) {
        firing->EnableAimer();
        firing->SetFireAction([this](engine::Vec2 releaseVector) { FireAction(releaseVector); });
    }
    FireEvent(events_.OnReadyToFire);
    co_await WaitForAll(MAX_WAIT_TIME);

    // The checks inside the loop run before HasFired is tested again, so a skip or a cleared board
    // noticed in the same poll as a release takes precedence over the shot.
    while (!Record().HasFired) {
        co_await engine::WaitSeconds(ShotPollInterval);
        if (Record().skipTurn) {
            // A script passes the turn: no shot, and the turn ends as after one.
            if (FiringScript* live = machinery_.Firing()) live->DisableAimer();
            co_await EndPlayerTurn();
            co_return;
        }
        if (AllCurrentObjectsDead() || AllEnemiesSpawnedAndDead()) {
            // The board cleared while the player aimed: no shot this turn.
            if (FiringScript* live = machinery_.Firing()) live->DisableAimer();
            co_return;
        }
    }

    FireEvent(events_.OnPreBallsLaunched, Record().launchVector);
    co_await WaitForAll(MAX_WAIT_TIME);

    // All records of the previous shot are emptied before any ball is created, because
    // CreateHeroBalls fills these same lists. Clearing the two first-ball flags lets this shot
    // choose its own next launch point.
    Record().AllBalls.Clear();
    Record().ballsToLaunch.Clear();
    Record().ballDestroyedRules.clear();
    Record().firstBallReturned = false;
    Record().firstBallDestroyed = false;
    for (HeroScript* hero : AllHeroes()) CreateHeroBalls(hero, hero->BallCount(), Record().ballsToLaunch, true);
    FireEvent(events_.OnBallsReady);
    // This comes after the balls exist because SetBallSpeedFactor adjusts the trails of the balls
    // in AllBalls. It also stops a speed-up still running from the last shot.
    ResetBallSpeed();
    co_await WaitForAll(MAX_WAIT_TIME);

    LaunchShotBalls();
    FireEvent(events_.OnBallsLaunched, Record().launchVector);
    AudioController::PlaySound(SoundEnum::BallFiring);
    Record().AreBallsActive = true;
    StartBallSpeedUpTimer();
    co_await WaitForAll(MAX_WAIT_TIME);

    // Balls leave AllBalls through OnBallDestroyed, and balls added in mid-shot by
    // LaunchAdditionalBalls join it, so the wait covers both kinds. A cleared board or a skip
    // empties the list through DestroyAllBalls, which lets the loop end.
    while (!Record().AllBalls.Empty()) {
        co_await engine::WaitSeconds(ShotPollInterval);
        if (AllCurrentObjectsDead() || AllEnemiesSpawnedAndDead() || Record().skipTurn) DestroyAllBalls();
    }
    co_await WaitForAll(MAX_WAIT_TIME);

    Record().AreAllEnemiesSpawnedAndDead = AllEnemiesSpawnedAndDead();
    co_await EndPlayerTurn();
}

// Keeps listeners that follow the shot events in step on a turn with nothing to launch. The aimer
// is not enabled, no fire action is set, and the closing events still come from EndPlayerTurn.
engine::Routine CoreGameController::PlayerTurnWithoutBalls() {
    // The team has no ball: the turn passes, each shot event raised once with no direction.
    FireEvent(events_.OnReadyToFire);
    co_await WaitForAll(MAX_WAIT_TIME);
    FireEvent(events_.OnPreBallsLaunched, engine::Vec2{});
    co_await WaitForAll(MAX_WAIT_TIME);
    FireEvent(events_.OnBallsReady);
    co_await WaitForAll(MAX_WAIT_TIME);
    FireEvent(events_.OnBallsLaunched, engine::Vec2{});
    co_await WaitForAll(MAX_WAIT_TIME);
    co_await EndPlayerTurn();
}

// Shared ending for a normal shot, a skipped turn and a turn without balls. Each event is followed
// by its own wait, so the object actions begin only after the reactions to the returned balls have
// finished or timed out.
engine::Routine CoreGameController::EndPlayerTurn() {
    FireEvent(events_.OnBallsReturned);
    Record().AreBallsActive = false;
    co_await WaitForAll(MAX_WAIT_TIME);
    FireEvent(events_.OnObjectAction);
    co_await WaitForAll(MAX_WAIT_TIME_TOTEM);
    co_await engine::WaitFrames(1);
    FireEvent(events_.OnTurnEndPlayer);
    co_await WaitForAll(MAX_WAIT_TIME);
    // The skip request is cleared last: the aiming and ball loops read it earlier in the turn, and
    // one left standing would end the next turn as well.
    Record().skipTurn = false;
}

// Stores a unit direction, so the pull's length has no effect on speed: (3, 4) has length 5 and
// becomes (0.6, 0.8). A release of almost no length is stored as zero, which avoids dividing by a
// tiny number.
void CoreGameController::FireAction(engine::Vec2 releaseVector) {
    Record().HasFired = true;
    const float length = releaseVector.Length();
    Record().launchVector = length > 0.00001f ? releaseVector * (1.0f / length) : engine::Vec2{};
}

// ---- balls --------------------------------------------------------------------------------

BallScript* CoreGameController::InstantiateBall(HeroScript* hero) {
    // A template registered for this hero in ballTemplates takes precedence over the path derived
    // from the hero id.
    const auto known = std::find_if(Record().ballTemplates.begin(), Record().ballTemplates.end(),
                                    [hero](const auto& entry) { return entry.first == hero; });
    const std::string path =
        known != Record().ballTemplates.end() ? known->second : BallScript::TemplatePathFor(hero->HeroId());
    engine::GameObject* object =
        engine::Templates::Instantiate(path, Record().CoreGameGO ? &Record().CoreGameGO->transform() : nullptr);
    BallScript* ball = object ? object->GetComponent<BallScript>() : nullptr;
    // An object without the script is of no use as a ball, so it is destroyed here and not left in
    // the battle's tree. Callers must expect null.
    if (!ball) {
        ZVDebug::LogError("[CoreGameController] The ball template \"" + path + "\" carries no BallScript");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // The new ball waits off screen, since it is created some time before Launch gives it a real
    // position.
    object->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
    ball->Init(hero);
    return ball;
}

// Every ball that can enter AllBalls gets its destroyed rule here. Without the subscription a
// finished ball would stay in that list and PlayerTurn would keep waiting for it. The
// subscriptions are held in ballDestroyedRules until the next shot clears them.
BallScript* CoreGameController::CreateBall(HeroScript* hero) {
    BallScript* ball = InstantiateBall(hero);
    if (ball)
        Record().ballDestroyedRules.push_back(
            ball->BallDestroyedDelegate.Subscribe([this](BallScript* b) { OnBallDestroyed(b); }));
    return ball;
}

// Makes up to count balls for one hero and enters each in three lists: AllBalls for the turn's
// wait, heroBalls for the hero, and launchList for the caller. heroBalls is reused for every hero,
// so it is emptied first and handed over before the next call. A count of 0 or less makes no ball
// but still passes the empty list to the hero. The main shot asks for resetBalls and extra
// launches do not.
void CoreGameController::CreateHeroBalls(HeroScript* hero, int count, engine::HandleList<BallScript>& launchList,
                                         bool resetBalls) {
    Record().heroBalls.Clear();
    for (int i = 0; i < count; ++i) {
        BallScript* ball = CreateBall(hero);
        if (!ball) continue;
        Record().AllBalls.Add(ball);
        Record().heroBalls.Add(ball);
        launchList.Add(ball);
    }
    hero->SetBalls(Record().heroBalls.Live(), resetBalls);
}

// All balls are launched in the same call, and the stagger comes from distance: slot k starts k
// delays' worth of travel behind the launch point. With speed 10 and delay 0.1, slot 2 starts 10 *
// 0.1 * 2 = 2 units back along the aim and reaches the launch point 0.2 seconds later.
void CoreGameController::LaunchShotBalls() {
    const engine::Vec2 v = Record().launchVector;
    const float extent = Record().CurrentStageBounds.width * 0.5f;
    int k = 0;
    for (BallScript* ball : Record().ballsToLaunch.Live()) {
        // A ball destroyed before its turn takes no launch slot.
        if (!Record().AllBalls.Contains(ball) || ball->IsDestroyed) continue;
        const float s = ball->LaunchSpeed, d = ball->LaunchDelay;
        // The offset depends on the aim, so it has to be set before it is read on the next line.
        ball->SetLaunchWidthOffset(v);
        const engine::Vec2 o = ball->LaunchWidthOffset;
        // The limit is symmetric about x = 0, the board's centre line, and applies to the point
        // the ball passes through. The step back along the aim is taken afterwards and is not
        // limited.
        const float x0 = std::clamp(Record().launchPos.x + o.x, -extent, extent);
        const float back = s * d * float(k);
        ball->Launch({x0 - v.x * back, Record().launchPos.y + o.y - v.y * back}, v * s, back, false);
        ++k;
    }
}

// Two separate firsts are tracked. The first ball that returned picks the next launch point, while
// the first ball destroyed for whatever reason only raises OnFirstBallDestroyed. One ball can be
// both.
void CoreGameController::OnBallDestroyed(BallScript* ball) {
    if (!Record().firstBallReturned && ball->HasReturned) {
        const engine::Vec3 position = ball->transform().Position();
        const StageCell* cell = ClosestBottomCell(Record().CurrentStage.Get(), position.x);
        const float x = cell ? cell->Position().x : position.x;
        const float centre = Record().CurrentStageBounds.x + Record().CurrentStageBounds.width * 0.5f;
        // Leaves room for a whole ball at either wall. With bounds from -3.5, a width of 7 and a
        // radius of 0.25, the centre is 0 and x stays within -3.25 and 3.25. Only x changes; the
        // launch height stays as it was.
        const float reach = Record().CurrentStageBounds.width * 0.5f - BallScript::Radius();
        Record().nextLaunchPos.x = ClampOrCentre(x, centre - reach, centre + reach);
        events_.OnFiringPositionChanged.Invoke(Record().nextLaunchPos);
        Record().firstBallReturned = true;
    }
    if (!Record().firstBallDestroyed) {
        Record().firstBallDestroyed = true;
        events_.OnFirstBallDestroyed.Invoke(ball);
    }
    Record().AllBalls.Remove(ball);
}

// The list is copied and cleared before any ball is destroyed, because a ball's destruction can
// call back into OnBallDestroyed, which edits AllBalls. Clearing it first also ends PlayerTurn's
// wait without depending on those callbacks.
void CoreGameController::DestroyAllBalls() {
    const std::vector<BallScript*> balls = Record().AllBalls.Live();
    Record().AllBalls.Clear();
    for (BallScript* ball : balls) ball->DestroyWithPS();
}

// Adds ballCount balls for each hero to a shot in progress, launched from newLaunchPos at angles
// in degrees from the positive x axis. Nothing happens once the battle is over or the board is
// cleared. The balls use their own launch list, so the main shot's list is left alone.
void CoreGameController::LaunchAdditionalBalls(int ballCount, engine::Vec2 newLaunchPos, float minAngleDeg,
                                               float maxAngleDeg, AdditionalLaunch launch) {
    if (Record().gameEnded || AllCurrentObjectsDead() || AllEnemiesSpawnedAndDead()) return;
    Record().ballsToLaunch2.Clear();
    for (HeroScript* hero : AllHeroes()) CreateHeroBalls(hero, ballCount, Record().ballsToLaunch2, false);
    FireEvent(events_.OnAdditionalBallsReady);

    const std::vector<BallScript*> launchList = Record().ballsToLaunch2.Live();
    const int n = int(launchList.size());
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    const float minAngle = minAngleDeg * kRadiansPerDegree, maxAngle = maxAngleDeg * kRadiansPerDegree;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    int k = 0;
    for (int i = 0; i < n; ++i) {
        BallScript* ball = launchList[size_t(i)];
        // The range is divided by n, so the maximum itself is not used: 0 to 360 degrees with 4
        // balls gives 0, 90, 180 and 270, with no two balls on one line. The angle is worked out
        // before the skip below, so in random mode the number of draws depends only on n.
        const float angle = launch.evenlySpacedAngles ? minAngle + (maxAngle - minAngle) / float(std::max(n, 1)) * float(i)
                                               : random.Range(minAngle, maxAngle);
        if (!Record().AllBalls.Contains(ball) || ball->IsDestroyed) continue;
        const engine::Vec2 velocity = engine::Vec2{std::cos(angle), std::sin(angle)} * ball->LaunchSpeed;
        // Here the stagger is in time, unlike LaunchShotBalls: every ball starts exactly at
        // newLaunchPos, with delays of 0, 1, 2 and so on times its LaunchDelay. Skipped balls use
        // up no delay.
        ZVTool::ScheduleCallback(
            ball->LaunchDelay * float(k),
            [ball, newLaunchPos, velocity, allowNegative = launch.allowNegative] {
                ball->Launch(newLaunchPos, velocity, 0, allowNegative);
            },
            ball);
        ++k;
    }
    // Raised as soon as the launches are scheduled, so balls with a delay have not left yet.
    FireEvent(events_.OnAdditionalBallsLaunched);
}

// ---- ball speed-up ------------------------------------------------------------------------

void CoreGameController::StartBallSpeedUpTimer() {
    // A timer from an earlier shot is stopped first, since two running timers would overwrite each
    // other's speed factor.
    StopRoutine(ballSpeedUpRoutine);
    if (session_->TutorialMode()) {
        ballSpeedUpRoutine = StartRoutine([](CoreGameController* self) -> engine::Routine {
            const double due = Now() + ServerVarsModel::TimeToSpeedUp;
            while (Now() < due) co_await engine::WaitFrames(1);
            self->SetFasterBallSpeed();
        }(this));
        return;
    }
    // The lambda takes the controller as a parameter instead of capturing it: captures live in the
    // temporary lambda object, which is gone by the time the coroutine resumes, while parameters
    // are kept in its frame.
    ballSpeedUpRoutine = StartRoutine([](CoreGameController* self) -> engine::Routine {
        self->SetBallSpeedFactor(1);
        // start lies in the future, so t is negative and the factor stays 1 until the delay has
        // passed. The ramp is then linear: at t = 0.5, a maximum of 3 would give 1 + 2 * 0.5 = 2.
        const double start = Now() + ServerVarsModel::TimeToSpeedUp;
        for (;;) {
            const double t = (Now() - start) / BallSpeedUpRampSeconds;
            const float multiplier =
                t < 0 ? 1.0f : 1.0f + (BallSpeedUpMaxMultiplier - 1.0f) * float(std::min(t, 1.0));
            if (multiplier > 1) self->SetBallSpeedFactor(multiplier);
            if (multiplier >= BallSpeedUpMaxMultiplier) co_return;
            co_await engine::WaitFrames(1);
        }
    }(this));
}

void CoreGameController::SetFasterBallSpeed() {
    // A tutorial's shot keeps the speed it was launched at, so a new player can follow it.
    SetBallSpeedFactor(1);
}

// The timer is stopped before the factor is set, or its next frame could raise the speed again.
void CoreGameController::ResetBallSpeed() {
    StopRoutine(ballSpeedUpRoutine);
    ballSpeedUpRoutine = {};
    SetBallSpeedFactor(1);
}

// The effective speed is the base times the factor, and trails get its inverse: base 1 and factor
// 2 give a multiplier of 2 and a trail magnitude of 0.5. The product must not be 0.
void CoreGameController::SetBallSpeedFactor(float factor) {
    Record().ballSpeedMultiplier = Record().ballBaseSpeedMultiplier * factor;
    for (BallScript* each : Record().AllBalls.Live()) each->SetTrailMagnitude(1 / Record().ballSpeedMultiplier);
}

// Changes the base without losing the progress of a running speed-up. The current factor is
// recovered first, while the old base is still stored: a multiplier of 2 over base 1 is factor 2,
// so a new base of 1.5 gives 3. The old base must not be 0.
void CoreGameController::SetBallBaseSpeed(float base) {
    const float factor = Record().ballSpeedMultiplier / Record().ballBaseSpeedMultiplier;
    Record().ballBaseSpeedMultiplier = base;
    SetBallSpeedFactor(factor);
}
