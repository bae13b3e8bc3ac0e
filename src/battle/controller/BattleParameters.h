#pragma once
// What a battle is started with: its stage, its seed and the rest of its parameters.
//
// The seed is drawn once, as the battle's start is asked for (the starter's own, or the next
// of the run's battle seeds, BattleSeeds.h); the battle seeds the gameplay generator with it
// as it is set up, logs it with the stage ("battle seed N stage ..."), and a developer's end
// line carries it. The same stage, team and seed play the same battle again.

#include <cstdint>
#include <functional>

#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "src/model/StageRef.h"

class CoreGameController;

/// The steps of a scripted battle (a tutorial), played in place of the turn loop.
using BattleScript = std::function<engine::Routine(CoreGameController&)>;

struct BattleParameters {
    StageRef stage;
    uint64_t seed = 0;
    /// The team ("heroes"), the game type, the enemies' level, the themes and the mode's own
    /// keys (GameParameterTags.h); the battle's end adds its result keys to its copy.
    engine::Dictionary values;
    /// A Tutorial battle's script; empty for every other mode.
    BattleScript script;
};
