/*
 * Fires test shots one after another and turns their outcome into result rows. Each pass of the
 * loop picks a launch point and a direction, launches the balls, waits frame by frame until none
 * is left, records the shot and then moves the counters on. Sim1 walks a fixed grid of positions
 * and angles with a fresh board for each shot, while Sim2 shoots at random until the board is
 * cleared. Ball and damage callbacks feed the sums in sim_ while the loop waits, so the sums are
 * read only after the last ball has gone. Cameras, ball speed and hit sound are changed at the
 * start and put back at the end.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameSimulation.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/controller/SimulationFile.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

using Tags = GameParameterTags;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
/// How far inside the board's sides the first returned ball may put the next launch point.
constexpr float kLaunchInset = 0.1f;
/// Every this many iterations the run reports its progress.
constexpr int kProgressInterval = 100;

// ---- helpers ----------------------------------------------------------------------------

/// The rotation, in degrees about the board's normal, `fraction` of the way from `from` to
/// `to`: the two rotations' quaternions blended linearly and normalised.
float BlendRotation(float fromDegrees, float toDegrees, float fraction) {
    // Quaternions hold half the angle, hence the 0.5 here and the doubling on return. The blend is
    // exact at both ends but not evenly spaced between them: from 80 to -80 degrees, a fraction of
    // 0.25 gives about 45.5 degrees, not 40.
    const float a = fromDegrees / kDegreesPerRadian * 0.5f, b = toDegrees / kDegreesPerRadian * 0.5f;
    const float w = (1 - fraction) * std::cos(a) + fraction * std::cos(b);
    const float z = (1 - fraction) * std::sin(a) + fraction * std::sin(b);
    // No explicit normalising is needed, since atan2 depends only on the ratio of z to w.
    return 2 * std::atan2(z, w) * kDegreesPerRadian;
}

/// Straight up, (0, 1), turned by `degrees` (counter-clockwise).
engine::Vec2 UpRotated(float degrees) {
    const float radians = degrees / kDegreesPerRadian;
    // Positive degrees lean to the left: 80 gives about (-0.98, 0.17).
    return {-std::sin(radians), std::cos(radians)};
}

/// Degrees (0 to 180) between `direction` and the leftward horizontal; 0 for no direction.
float AngleFromLeft(engine::Vec2 direction) {
    const float length = direction.Length();
    if (length <= 0) return 0;
    // Rounding can push the quotient slightly past 1 in size, where acos returns NaN, hence the
    // clamp. Straight up gives 90, and a direction turned 80 degrees to the left gives 10.
    return std::acos(std::clamp(-direction.x / length, -1.0f, 1.0f)) * kDegreesPerRadian;
}

/// The first hero as the run shoots with it: fixed stats, the run's ball damage, no crits
/// and no skills at all (their buttons unbound, so none points at a skill that is gone).
void PrepareSimulationHero(CoreGameHUD* hud, HeroScript& hero, float ballDamage) {
    HeroGameData& data = *hero.data;
    data.disableRefresh = true;
    data.BallDamage = ballDamage;
    data.CritChance = 0;
    // The buttons let go of the hero before the skills are destroyed below. A battle without a HUD
    // skips this.
    if (hud)
        for (HeroActiveSkillButtonScript* button : hud->HeroActiveSkillButtons())
            if (button && button->Hero() == &hero) button->Init(nullptr, nullptr);
    // Each loop walks a copy of its list, so a change to the list while a skill is being destroyed
    // cannot upset the iteration. The lists themselves are emptied afterwards.
    for (HeroSkill* skill : std::vector<HeroSkill*>(data.ActiveSkills.begin(), data.ActiveSkills.end()))
        engine::Destroy(skill);
    for (HeroSkill* skill : std::vector<HeroSkill*>(data.PassiveSkills.begin(), data.PassiveSkills.end()))
        engine::Destroy(skill);
    for (HeroSkill* skill : std::vector<HeroSkill*>(data.LeaderSkills.begin(), data.LeaderSkills.end()))
        engine::Destroy(skill);
    data.ActiveSkills.clear();
    data.PassiveSkills.clear();
    data.LeaderSkills.clear();
}

}  // namespace

// The callback adds to sim_ from construction on, but InitSimulator replaces sim_ and so drops
// whatever was summed before it. damageWatch_ is declared after sim_ and is therefore destroyed
// first.
CoreGameSimulation::CoreGameSimulation(CoreGameController& controller)
    : controller_(controller),
      damageWatch_(controller.Events().OnEnemyDamaged.Subscribe(
          [this](EnemyScript*, const CoreGameController::SourcePtr&, float, float, float damage) {
              sim_.simTotalDamage += damage;
          })) {}

// ---- preparation --------------------------------------------------------------------------

void CoreGameSimulation::InitSimulator() {
    SimulationState& sim = sim_;
    BattleState& battle = controller_.Record();
    // `sim` is a reference, so this resets the component's own state, including simEnded. It has
    // to come before the assignments below.
    sim = SimulationState{};
    // The sweep leaves the same margin above the horizontal on both sides. With m = 10 it runs
    // from 80 (left) to -80 (right), which AngleFromLeft reports as 10 to 170.
    const float m = ServerVarsModel::MinAimerDragAngle * kDegreesPerRadian;
    sim.simStartRot = 90 - m;
    sim.simEndRot = m - 90;
    sim.simMode = controller_.GetGameParameter(Tags::SimMode, ::SimMode::Sim1);
    battle.BallDurabilityOverride = controller_.GetGameParameter(Tags::SimBallDurability, 0);
    battle.ballSimSpeed = controller_.GetGameParameter(Tags::SimSpeed, 1.0f);
    if (sim.simMode == ::SimMode::Sim2) {
        sim.totalIterations = controller_.GetGameParameter(Tags::SimIterations, 0);
    } else {
        sim.ballTotalIterations = controller_.GetGameParameter(Tags::SimPositions, 0);
        sim.angleTotalIterations = controller_.GetGameParameter(Tags::SimAngles, 0);
        // The cast widens before multiplying: 100000 positions by 50000 angles is 5000000000,
        // which does not fit a 32-bit int.
        sim.totalIterations = int64_t(sim.ballTotalIterations) * sim.angleTotalIterations;
    }
    // Without a hero there is nothing to prepare, and LaunchSimulationShot then fires no balls.
    if (HeroScript* first = FirstHero()) PrepareSimulationHero(controller_.Machinery().Hud(), *first, controller_.GetGameParameter(Tags::SimBallDamage, 0.0f));

    for (engine::Camera* camera : engine::World::Current().FindObjectsOfType<engine::Camera>()) {
        // Cameras that are already off are not remembered, so the end of the run does not switch
        // them on.
        if (!camera->Enabled()) continue;
        camera->SetEnabled(false);
        sim.allDisabledCameras.emplace_back(camera);
    }
    AudioManager::EnableBallHitSound(false);
}

HeroScript* CoreGameSimulation::FirstHero() const {
    const std::vector<HeroScript*> heroes = controller_.AllHeroes();
    return heroes.empty() ? nullptr : heroes.front();
}

// ---- the shot routine ---------------------------------------------------------------------

engine::Routine CoreGameSimulation::SimulationLoop() {
    SimulationState& sim = sim_;
    BattleState& battle = controller_.Record();
    while (!sim.simCompleted && !battle.gameEnded) {
        // Counted before the shot, so the first shot at a fresh board is number 1. Sim2 records
        // this number as the shots needed to clear the board.
        ++sim.shotCounter;
        // Sim1 reports damage and bounces per shot, so both start from zero each time. In Sim2
        // they keep adding up and go into no row.
        if (sim.simMode == ::SimMode::Sim1) {
            sim.simTotalDamage = 0;
            sim.simBounceCount = 0;
        }
        CoreGameController::FireEvent(controller_.Events().OnTurnStartPlayer);
        CoreGameController::FireEvent(controller_.Events().OnReadyToFire);
        // This must be set before the launch, which places the balls relative to launchPos, and
        // RecordSimulationShot reads it again afterwards. Only x is chosen here.
        battle.launchPos.x = SimulationLaunchX();
        // Kept for the whole shot, because in Sim2 a second call would draw a different direction
        // from the one fired.
        const engine::Vec2 direction = SimulationDirection();
        LaunchSimulationShot(direction);
        // At least one frame per shot, so that a shot without balls cannot spin the frame.
        do {
            co_await engine::WaitFrames(1);
        } while (!battle.AllBalls.Empty() && !battle.gameEnded);
        // A shot cut short by the battle's end leaves no row. simCompleted stays false too, so
        // OnSimulatorEnd treats the run as unfinished.
        if (battle.gameEnded) co_return;
        CoreGameController::FireEvent(controller_.Events().OnBallsReturned);
        CoreGameController::FireEvent(controller_.Events().OnTurnEndPlayer);
        // Recording comes before advancing, which changes the iteration number, zeroes the shot
        // counter and may put a new wave on the board.
        RecordSimulationShot(direction);
        AdvanceSimulation();
    }
}

float CoreGameSimulation::SimulationLaunchX() const {
    const SimulationState& sim = sim_;
    const BattleState& battle = controller_.State();
    const float centre = battle.CurrentStageBounds.x + battle.CurrentStageBounds.width * 0.5f;
    // Half the width the ball's centre can use, so that the ball does not overlap a side at the
    // outermost positions.
    const float w = battle.CurrentStageBounds.width * 0.5f - BallScript::Radius();
    if (sim.simMode == ::SimMode::Sim2) return centre + engine::Engine::Current().gameplayRandom().Range(-w, w);
    // A single position would divide by zero below, so it takes the centre.
    if (sim.ballTotalIterations <= 1) return centre;
    // Spreads the positions evenly, both ends included. With bounds from 0 to 10, a radius of 0.5
    // and three positions, x becomes 0.5, 5 and 9.5.
    return centre + 2 * w * float(sim.ballIteration) / float(sim.ballTotalIterations - 1) - w;
}

engine::Vec2 CoreGameSimulation::SimulationDirection() const {
    const SimulationState& sim = sim_;
    float fraction = 0;
    if (sim.simMode == ::SimMode::Sim2) {
        fraction = engine::Engine::Current().gameplayRandom().Range(0.0f, 1.0f);
    } else {
        // Fewer than two angles leave no span to divide, so the shot goes straight up.
        if (sim.angleTotalIterations < 2) return {0, 1};
        fraction = float(sim.angleIteration) / float(sim.angleTotalIterations - 1);
    }
    return UpRotated(BlendRotation(sim.simStartRot, sim.simEndRot, fraction));
}

void CoreGameSimulation::LaunchSimulationShot(engine::Vec2 direction) {
    SimulationState& sim = sim_;
    BattleState& battle = controller_.Record();
    battle.AllBalls.Clear();
    // The subscriptions of the previous shot's balls are given up before new ones are collected.
    sim.ballWatches.clear();
    sim.firstBallReturned = false;
    std::vector<BallScript*> balls;
    HeroScript* hero = FirstHero();
    const int count = hero ? controller_.GetGameParameter(Tags::SimBallCount, 0) : 0;
    for (int i = 0; i < count; ++i) {
        BallScript* ball = controller_.InstantiateBall(hero);
        // A ball that could not be created is left out of both lists, so it neither holds up the
        // wait in SimulationLoop nor leaves a gap in the spacing below.
        if (!ball) continue;
        // Subscribed before the launch, because this callback is what takes the ball out of
        // AllBalls again.
        sim.ballWatches.push_back(
            ball->BallDestroyedDelegate.Subscribe([this](BallScript* b) { OnSimulationBallDestroyed(b); }));
        battle.AllBalls.Add(ball);
        balls.push_back(ball);
    }
    CoreGameController::FireEvent(controller_.Events().OnBallsReady);

    const float s = ServerVarsModel::LaunchSpeedBase, t = ServerVarsModel::LaunchDelayBase;
    for (size_t i = 0; i < balls.size(); ++i) {
        // All balls launch in the same frame, each placed behind the one before it by the distance
        // covered in one delay. With a speed of 10 and a delay of 0.1, the third ball (i = 2)
        // starts 2 units back and reaches the launch point 0.2 seconds after the first.
        const float back = float(i) * t * s;
        balls[i]->Launch(battle.launchPos - direction * back, direction * s, back, false);
    }
    CoreGameController::FireEvent(controller_.Events().OnBallsLaunched, direction);
}

void CoreGameSimulation::OnSimulationBallDestroyed(BallScript* ball) {
    SimulationState& sim = sim_;
    BattleState& battle = controller_.Record();
    // Only the first ball that came back sets the next launch point; balls destroyed without
    // returning do not count. The loop still picks launchPos.x itself for each shot.
    if (!sim.firstBallReturned && ball->HasReturned) {
        sim.firstBallReturned = true;
        const float low = battle.CurrentStageBounds.x + kLaunchInset;
        const float high = battle.CurrentStageBounds.x + battle.CurrentStageBounds.width - kLaunchInset;
        const float x = ball->transform().Position().x;
        // std::clamp requires low <= high, which fails on a board narrower than twice the inset; x
        // is then taken as it is. On a board from 0 to 10, a ball at 10 gives 9.9.
        battle.nextLaunchPos.x = low <= high ? std::clamp(x, low, high) : x;
        if (FiringScript* firing = controller_.Machinery().Firing()) firing->UpdateFiringPosition(battle.nextLaunchPos);
    }
    // Once the last ball is removed here, the wait in SimulationLoop ends.
    battle.AllBalls.Remove(ball);
    sim.simBounceCount += ball->BounceCount;
}

void CoreGameSimulation::RecordSimulationShot(engine::Vec2 direction) {
    SimulationState& sim = sim_;
    const BattleState& battle = controller_.State();
    // Sim1 adds a row for each shot. Sim2 adds one only when the shot has cleared the board, so
    // its earlier shots show up just in the count.
    if (sim.simMode == ::SimMode::Sim1)
        sim.allSimEntries.push_back(std::make_unique<Sim1Entry>(sim.currentIteration, battle.launchPos.x,
                                                                AngleFromLeft(direction), sim.simBounceCount,
                                                                sim.simTotalDamage));
    else if (controller_.AllCurrentObjectsDead())
        sim.allSimEntries.push_back(std::make_unique<Sim2Entry>(sim.currentIteration, sim.shotCounter));
}

void CoreGameSimulation::AdvanceSimulation() {
    SimulationState& sim = sim_;
    if (sim.simMode == ::SimMode::Sim2) {
        // A board that still has objects is kept as the shot left it, and the next shot goes on
        // with it.
        if (!controller_.AllCurrentObjectsDead()) return;
        ++sim.currentIteration;
        if (sim.totalIterations < sim.currentIteration)
            sim.simCompleted = true;
        else
            ResetSimulationBoard();
    } else {
        ++sim.currentIteration;
        // The angle is the inner counter and the position the outer one. With 2 positions and 3
        // angles, position 0 gets angles 0, 1 and 2, then position 1 does, and the sixth shot
        // completes the run.
        if (++sim.angleIteration >= sim.angleTotalIterations) {
            sim.angleIteration = 0;
            if (++sim.ballIteration >= sim.ballTotalIterations) sim.simCompleted = true;
        }
        if (!sim.simCompleted) ResetSimulationBoard();
    }
    // shotCounter is zero here only when the board was just reset, so the step that completes the
    // run reports nothing.
    if (sim.currentIteration % kProgressInterval == 0 && sim.shotCounter == 0)
        // The engine keeps no unreferenced assets to release: the report is all there is to do.
        ZVDebug::Log(ZVTool::Format("Progress: {0} / {1}", sim.currentIteration, sim.totalIterations));
}

void CoreGameSimulation::ResetSimulationBoard() {
    sim_.shotCounter = 0;
    // The old board is cleared and unclaimed waits are dropped before the new wave is generated,
    // so that nothing from the last iteration carries over into it.
    controller_.CleanUpGrid(false);
    controller_.allWaitActions.DropUnclaimed();
    if (StageScript* board = controller_.State().CurrentStage.Get()) board->GenerateNextWave(false);
}

// ---- the end ------------------------------------------------------------------------------

void CoreGameSimulation::OnSimulatorEnd() {
    SimulationState& sim = sim_;
    BattleState& battle = controller_.Record();
    // Later calls do nothing until InitSimulator resets the state.
    if (sim.simEnded) return;
    sim.simEnded = true;
    // Speed, cameras and sound are restored before the file is dealt with, because each of the
    // returns below would otherwise skip them.
    battle.ballSimSpeed = 1;
    for (const engine::Handle<engine::Camera>& camera : sim.allDisabledCameras)
        if (engine::Camera* live = camera.Get()) live->SetEnabled(true);
    sim.allDisabledCameras.clear();
    AudioManager::EnableBallHitSound(true);

    const std::string name = controller_.GetGameParameter(Tags::SimFileName, "simulation");
    // Checked before either file operation, since removing uses the name as much as writing does.
    if (std::optional<std::string> problem = SimulationFile::NameProblem(name)) {
        ZVDebug::LogError("[CoreGameController] The simulation's results are not written: " + *problem);
        return;
    }
    // Removing the file keeps results of an earlier run under the same name from passing for this
    // one's.
    if (!sim.simCompleted) {
        SimulationFile::Remove(name);
        return;
    }
    if (std::optional<std::string> problem = SimulationFile::Write(name, sim.allSimEntries)) {
        ZVDebug::LogError("[CoreGameController] The simulation's results are not written: " + *problem);
        return;
    }
    // Set only after a successful write, so the path never names a file that this run failed to
    // produce.
    battle.simulationResultsFile = SimulationFile::PathOf(name).string();
    ZVDebug::Log("Simulation complete. Results saved to: " + name);
}
