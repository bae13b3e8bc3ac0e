#pragma once
// The values of one simulation battle (game type Simulation): the run's mode and counters,
// its result rows, the two aiming limits and what the run switched off. Held by the battle's
// simulation (CoreGameSimulation), so it starts fresh with every battle and goes with it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "src/battle/controller/SimEntry.h"

struct SimulationState {
    ::SimMode simMode = ::SimMode::Sim1;
    /// Sim1: the launch position and angle indices and counts.
    int ballIteration = 0;
    int ballTotalIterations = 0;
    int angleIteration = 0;
    int angleTotalIterations = 0;
    /// The shot (Sim1) or cleared board (Sim2) being played, from 1, and how many the run has.
    /// Wide: a developer's positions times angles may pass an int.
    int64_t currentIteration = 1;
    int64_t totalIterations = 0;
    /// Shots since the last board reset.
    int shotCounter = 0;
    /// Sums of the shot (Sim1) or of the run (Sim2).
    float simTotalDamage = 0;
    int simBounceCount = 0;
    bool simCompleted = false;
    /// The end ran (it runs once: at the exit, or at the tear-down of a battle left early).
    bool simEnded = false;
    std::vector<std::unique_ptr<SimEntry>> allSimEntries;
    /// The aiming limits, in degrees about the board's normal: leftmost and rightmost aim.
    float simStartRot = 0;
    float simEndRot = 0;
    /// The cameras the run switched off, switched on again at its end.
    std::vector<engine::Handle<engine::Camera>> allDisabledCameras;
    /// The shot's balls' destroyed rules, and whether one of them has returned yet.
    std::vector<engine::Subscription> ballWatches;
    bool firstBallReturned = false;
};
