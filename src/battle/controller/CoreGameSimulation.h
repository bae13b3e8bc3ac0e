#pragma once
// The battle simulation mode, a component of a Simulation battle's session: the battle fires
// scripted shots from its first hero without any player input, records per shot (Sim1) or
// per cleared board (Sim2) what happened, and writes the rows as CSV when it ends
// (SimulationFile).
//
// The battle routine runs InitSimulator once the battle has opened, then SimulationLoop in the
// late segment under the battle tag instead of the turns; no enemy turn runs, so the board
// only changes by the shots and the resets between them. The run's values are this
// component's, so they go with the battle's session; the file it wrote stays named in the
// battle's state (`simulationResultsFile`) for the caller of the hand-over.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "src/battle/controller/SimulationState.h"

class BallScript;
class CoreGameController;
class HeroScript;

class CoreGameSimulation {
public:
    /// Listens to the battle's damage for the run's sums.
    explicit CoreGameSimulation(CoreGameController& controller);
    CoreGameSimulation(const CoreGameSimulation&) = delete;
    CoreGameSimulation& operator=(const CoreGameSimulation&) = delete;

    /// Prepares the battle: the run's counters and mode from the "Sim" parameters, the balls'
    /// durability and speed factor, the first hero with fixed stats, the run's ball damage, no
    /// crits and no skills, every camera off.
    void InitSimulator();
    /// The shot routine: scripted shots from the first hero until the run completes (or the
    /// battle ends), one result row per shot (Sim1) or per cleared board (Sim2). The battle's
    /// routine runs it under the battle tag, which stops it before this component goes.
    engine::Routine SimulationLoop();
    /// Once per run, at the battle's exit or at the end of the session of one left early
    /// (BattleSession::EndFeatures): the speed
    /// factor and the cameras back, then the results file written (a completed run) or removed
    /// (an unfinished one); see SimulationFile.
    void OnSimulatorEnd();

    /// The run's values, as the shots have left them.
    const SimulationState& State() const { return sim_; }

private:
    HeroScript* FirstHero() const;
    float SimulationLaunchX() const;
    engine::Vec2 SimulationDirection() const;
    void LaunchSimulationShot(engine::Vec2 direction);
    void OnSimulationBallDestroyed(BallScript* ball);
    void RecordSimulationShot(engine::Vec2 direction);
    void AdvanceSimulation();
    void ResetSimulationBoard();

    CoreGameController& controller_;
    SimulationState sim_;
    engine::Subscription damageWatch_;
};
