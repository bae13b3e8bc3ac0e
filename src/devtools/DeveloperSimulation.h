#pragma once
// The developers' simulation start, in place of the simulator panel: once the game has
// loaded it starts a battle of game type Simulation on one stage with the first heroes of the
// roster, whose scripted shots (Sim1: a grid of launch positions and angles; Sim2: random
// shots until the board clears, a number of times) need no input, and quits the game when
// the battle has handed back.
//
// The run is a function of its request and the data folder: the gameplay generator is
// seeded from the request, the results file is named by it (never by the time of day). The
// first hero shoots with its own ball damage, and with its own ball count unless the request
// names one. The run ends with ExitStatus::Done once its results file is written,
// ExitStatus::SimulationUnfinished when the battle ended before its last shot or the file
// could not be written, and the refused-battle statuses of DeveloperBattle otherwise.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "src/battle/controller/SimEntry.h"

class DeveloperSimulation : public engine::Component {
public:
    /// What to simulate.
    struct Request {
        std::string stageId;
        ::SimMode mode = ::SimMode::Sim1;
        int positions = 1;   ///< Sim1: launch positions across the board
        int angles = 1;      ///< Sim1: launch angles per position
        int iterations = 1;  ///< Sim2: boards to clear
        int balls = -1;      ///< balls per shot; -1: the first hero's own count
        std::string fileName = "simulation";  ///< bare: the results go to <name>/<name>.csv
        uint64_t seed = 0;
    };

    /// Starts the request's simulation after the game has loaded (the spine must exist). O(1).
    static DeveloperSimulation* Create(Request request);
    /// The battle parameters of `request` with the first hero's own values where it names
    /// none; without heroes, ball damage 0 and no balls. O(1).
    static engine::Dictionary SimulationParameters(const Request& request);

    Request request;

private:
    void StartSimulation();
    void SimulationEnded(const engine::Dictionary& result);

    engine::Subscription loaded;
};
