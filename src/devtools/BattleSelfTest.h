#pragma once
// The battle's self-test of its target queries, for a developer in a running battle: the host
// component, placed on any object while a battle runs, runs nine checks a number of passes in
// a row. Each check clears the board of enemies, places swordsmen in a known pattern through
// the battle controller, asks one target query and logs whether the answer matches what was
// placed ("<check> Test: True", or the same at error level with False). Nothing else depends
// on it; started by the test-button operation CoreGameTestScript.Start.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/board/BoardPosition.h"
#include "src/devtools/TestButtons.h"

class CoreGameController;
class EnemyBaseInfo;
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

    bool Started() const { return battle_ != nullptr; }
    bool Finished() const { return finished_; }
    int Passed() const { return passed_; }
    int Failed() const { return failed_; }

private:
    using Enemies = std::set<EnemyScript*>;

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

    void DestroyAllEnemies();
    EnemyScript* Create(BoardVector at);
    Enemies CreateEnemiesInRandomSpots(int count);
    Enemies CreateEnemiesSurroundPosition(int count, BoardVector position, bool includePos, int range);
    Enemies CreateEnemiesInRow(int count, int row);
    std::vector<EnemyScript*> CreateCrossEnemies(BoardVector target, int size);
    bool HasEnemy(BoardVector at) const;
    /// A uniform whole number from `min` to `maxExclusive` - 1.
    int Draw(int min, int maxExclusive) { return random_.Range(min, maxExclusive); }
    void LogResults(bool success, const std::string& message);

    engine::Component& host_;
    CoreGameController* battle_ = nullptr;
    StageScript* stageScript_ = nullptr;
    const EnemyBaseInfo* enemyInfo_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
    int passes_;
    engine::Random random_;
    bool finished_ = false;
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
