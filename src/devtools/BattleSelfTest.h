#pragma once
// The battle's self-test of its target queries, for a developer in a running battle: the host
// component, placed on any object while a battle runs, runs nine checks a number of passes in
// a row. Each check clears the board of enemies, places swordsmen in a known pattern through
// the battle controller, asks one target query and logs whether the answer matches what was
// placed ("<check> Test: True", or the same at error level with False). Nothing else depends
// on it; started by the test-button operation CoreGameTestScript.Start.
//
// The checks wait frames between placing and asking, and a battle may end in any of them: the
// battle, its board and the placed enemies are held by handles and looked at after every
// wait. Once the battle or its board has gone the checks stop, logged once, unfinished.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/devtools/TestButtons.h"

class CoreGameController;
class EnemyScript;
class StageScript;

class CoreGameTestScript : public ITestButton {
public:
    static constexpr std::string_view kTestClassName = "CoreGameTestScript";
    static constexpr int kPasses = 10;
    static constexpr const char* kEnemyID = "Swordsman";

    /// Binds to the running battle and starts the passes on `host`; without a battle logs
    /// "No Core Game instace returning" and starts nothing.
    CoreGameTestScript(engine::Component& host, int passes = kPasses);

    bool Started() const { return started_; }
    /// Every pass has run.
    bool Finished() const { return finished_; }
    /// The battle or its board went before the passes were done.
    bool Stopped() const { return stopped_; }
    int Passed() const { return passed_; }
    int Failed() const { return failed_; }

private:
    /// The enemies a check placed; one that has gone since reads as null and matches nothing.
    using Enemies = std::vector<engine::Handle<EnemyScript>>;

    engine::Routine StartTestMethods();
    engine::Routine GetBoardTarget();
    engine::Routine GetTargetsEnemyTest();
    engine::Routine GetTargetsAnyCell();
    engine::Routine FilterTest();
    engine::Routine GetRandomEnemy();
    engine::Routine GetSurroundingEnemies();
    engine::Routine GetTargetsInRow();
    engine::Routine GetAllTargetsInNRow();
    engine::Routine GetCrossEnemies();

    /// Waits `frames` frames; true while the battle and its board are still there, else false
    /// and the checks stop (logged once).
    engine::RoutineOf<bool> Settle(int frames);
    bool Live();
    CoreGameController* Battle() const { return battle_.Get(); }
    /// The board; only between a Settle that held and the next wait.
    StageScript& Board() const { return *stageScript_; }

    void DestroyAllEnemies();
    EnemyScript* Create(BoardVector at);
    Enemies CreateEnemiesInRandomSpots(int count);
    Enemies CreateEnemiesSurroundPosition(int count, BoardVector position, bool includePos, int range);
    Enemies CreateEnemiesInRow(int count, int row);
    Enemies CreateCrossEnemies(BoardVector target, int size);
    bool HasEnemy(BoardVector at) const;
    /// `enemy` is one of `placed`, alive. O(placed).
    static bool Placed(const Enemies& placed, const EnemyScript* enemy);
    /// A uniform whole number from `min` to `maxExclusive` - 1.
    int Draw(int min, int maxExclusive) { return random_.Range(min, maxExclusive); }
    void LogResults(bool success, const std::string& message);

    engine::Component& host_;
    engine::Handle<CoreGameController> battle_;
    engine::Handle<StageScript> stageScript_;
    int rows_ = 0;
    int columns_ = 0;
    int passes_;
    engine::Random random_;
    bool started_ = false;
    bool finished_ = false;
    bool stopped_ = false;
    int passed_ = 0;
    int failed_ = 0;
};

/// The host: creates the script when it wakes; its routines end with it.
class TestScriptComponent : public engine::Component {
public:
    /// Passes the script runs (CoreGameTestScript::kPasses unless set before the host wakes).
    int passes = CoreGameTestScript::kPasses;
    const CoreGameTestScript* Script() const { return script_.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<CoreGameTestScript> script_;
};

/// Registers CoreGameTestScript.Start (a host on a new object in the running battle); the
/// composition calls it.
void RegisterBattleSelfTestButtons();
