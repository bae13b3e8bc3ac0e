/*
 * Runs one scripted simulation battle and reports through the exit status whether it wrote its
 * results. After loading, StartSimulation passes the first heroes and the dictionary from
 * SimulationParameters to the normal battle start. When the battle ends, SimulationEnded reads the
 * controller's state, picks the status and quits, and after that the game gets its own end call.
 */
#include "src/devtools/DeveloperSimulation.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/devtools/DeveloperStart.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"

namespace {
using Tags = GameParameterTags;
}  // namespace

DeveloperSimulation* DeveloperSimulation::Create(Request request) {
    auto* simulation =
        DeveloperStart::CreatePersistentObject("DeveloperSimulation")->AddComponent<DeveloperSimulation>();
    simulation->request = std::move(request);
    simulation->loaded =
        DeveloperStart::RunOnceGameLoaded("DeveloperSimulation", [simulation] { simulation->StartSimulation(); });
    return simulation;
}

engine::Dictionary DeveloperSimulation::SimulationParameters(const Request& request) {
    // The battle's first hero: the team's first filled slot (a team centres its heroes).
    const Team team = DeveloperBattle::FirstHeroes("Developer");
    // Slots can be null, so the first entry of the list is not necessarily a hero. If no slot is
    // filled, first stays null and the values below fall back to zero.
    const auto filled = std::find_if(team.Heroes().begin(), team.Heroes().end(), [](const Team::HeroPtr& hero) { return bool(hero); });
    const Team::HeroPtr first = filled != team.Heroes().end() ? *filled : nullptr;
    engine::Dictionary parameters;
    parameters.Set(Tags::SimMode, int(request.mode));
    // Only the keys of the chosen mode are set: Sim2 repeats by iterations, any other mode runs
    // over positions and angles.
    if (request.mode == ::SimMode::Sim2) {
        parameters.Set(Tags::SimIterations, request.iterations);
    } else {
        parameters.Set(Tags::SimPositions, request.positions);
        parameters.Set(Tags::SimAngles, request.angles);
    }
    // A request for 0 balls is taken literally; only a negative number falls back to the hero's
    // count. With balls at -1 and a hero of 5 balls the value is 5, and with no hero it is 0.
    parameters.Set(Tags::SimBallCount, request.balls >= 0 ? request.balls : first ? first->GetBallCount() : 0);
    parameters.Set(Tags::SimBallDamage, first ? first->GetBallDamage() : 0.0f);
    parameters.Set(Tags::SimFileName, request.fileName);
    return parameters;
}

void DeveloperSimulation::StartSimulation() {
    GameController* spine = GameController::instance();
    if (!spine) {
        engine::Engine::Current().Quit(int(ExitStatus::Failed));
        return;
    }
    BattleStarters::StartCoreGame(
        *spine, {.stage = StageRef::Design(request.stageId),
                 .enemyBaseLevel = 1,
                 .team = DeveloperBattle::FirstHeroes("Developer"),
                 .gameType = GameType::Simulation,
                 .onComplete =
                     [self = engine::Handle<DeveloperSimulation>(this)](const engine::Dictionary& result) {
                         // The state with the results file has to be read before EndCoreGame is
                         // called, so SimulationEnded goes first. The handle covers a component
                         // that was destroyed during the battle.
                         if (self) self->SimulationEnded(result);
                         if (GameController* game = GameController::instance()) game->EndCoreGame(result);
                     },
                 .extraParameters = SimulationParameters(request),
                 .seed = request.seed});
}

void DeveloperSimulation::SimulationEnded(const engine::Dictionary& result) {
    // Checked first because a refused battle has no results either and would otherwise be reported
    // as unfinished.
    if (!ZVTool::GetValueOrDefault(CoreGameController::BattleRefusedTag, result, std::string()).empty()) {
        engine::Engine::Current().Quit(DeveloperBattle::RefusedStatus());
        return;
    }
    const CoreGameController* battle = CoreGameController::instance();
    // An empty file name in the controller's state is the sign that no results were written; the
    // battle's end alone does not count as success.
    if (!battle || battle->State().simulationResultsFile.empty()) {
        ZVDebug::LogError("[DeveloperSimulation] The simulation of " + request.stageId +
                          " wrote no results: it ended before its last shot or its file could not be written");
        engine::Engine::Current().Quit(int(ExitStatus::SimulationUnfinished));
        return;
    }
    engine::Engine::Current().Quit(int(ExitStatus::Done));
}
