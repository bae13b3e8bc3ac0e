/*
 * Runs a developer's in-battle checks of the targeting queries, one after another as coroutines on
 * a host component. Each check empties the board, waits, places swordsmen, waits again, then
 * compares a Targeting answer with the handles or the number of enemies it placed. The placement
 * helpers may place fewer enemies than asked, so checks compare with what was really created and
 * not with the request. The battle can end during any wait, so every wait before the board is used
 * goes through Settle, and a false answer must end the check at once. Scores go through
 * LogResults, and the button registered at the end starts a run.
 */
#include "src/devtools/BattleSelfTest.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyModel.h"

namespace {

// Replaces only the first "{0}" and returns text without one unchanged: "Filter Enemies Test: {0}"
// with false becomes "Filter Enemies Test: False". Taking the text by value lets it be edited in
// place.
std::string Verdict(std::string text, bool success) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, success ? "True" : "False");
    return text;
}

// Null for a null target and for a target that is not an enemy, such as a board cell, so callers
// must compare or test the result before using it.
EnemyScript* AsEnemy(ITarget* target) { return dynamic_cast<EnemyScript*>(target); }

// Looked up afresh for each use. The constructor calls it too, so that a missing entry stops the
// run before any check instead of failing every placement.
const EnemyBaseInfo* SwordsmanInfo() {
    const EnemyModel* enemies = EnemyModel::instance();
    return enemies ? enemies->GetEnemyBaseInfo(CoreGameTestScript::kEnemyID) : nullptr;
}

}  // namespace

CoreGameTestScript::CoreGameTestScript(engine::Component& host, int passes)
    : host_(host), passes_(passes), random_(engine::Engine::Current().cosmeticRandom().NextUInt()) {
    CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
    StageScript* board = battle ? StageScript::Of(battle) : nullptr;
    // All three are needed before anything starts: the battle places enemies, the board gives
    // cells and size, and the enemy data feeds Create. Without one of them the host is destroyed
    // and started_ stays false.
    if (!battle || !board || !SwordsmanInfo()) {
        ZVDebug::LogError("No Core Game instace returning");
        engine::Destroy(host_);
        return;
    }
    battle_ = engine::Handle<CoreGameController>(battle);
    stageScript_ = engine::Handle<StageScript>(board);
    started_ = true;
    // The size is read once and kept for the whole run; the random draws, the clamping and the
    // expected cell count all rest on it.
    rows_ = board->Rows;
    columns_ = board->Columns;
    // Comes last because the routine reads the handles and the board size set above.
    host_.StartRoutine(StartTestMethods(), "CoreGameTestScript");
}

engine::Routine CoreGameTestScript::StartTestMethods() {
    // The checks in their order, half a second apart, every pass.
    constexpr engine::Routine (CoreGameTestScript::*kChecks[])() = {
        &CoreGameTestScript::GetBoardTarget,        &CoreGameTestScript::GetTargetsEnemyTest,
        &CoreGameTestScript::GetTargetsAnyCell,     &CoreGameTestScript::FilterTest,
        &CoreGameTestScript::GetRandomEnemy,        &CoreGameTestScript::GetSurroundingEnemies,
        &CoreGameTestScript::GetTargetsInRow,       &CoreGameTestScript::GetAllTargetsInNRow,
        &CoreGameTestScript::GetCrossEnemies};
    for (int pass = 0; pass < passes_; ++pass)
        for (auto check : kChecks) {
            // Looked at before each check because the pause after the previous one is a plain wait
            // that does not test the battle.
            if (!Live()) co_return;
            // Awaited in place, so a check has ended completely before the next one clears the
            // same board.
            co_await (this->*check)();
            co_await engine::WaitSeconds(0.5);
        }
    // A battle lost during the last check or the last pause must not count as a finished run,
    // hence one more look. With zero passes the loop is skipped and the run finishes directly.
    if (Live()) finished_ = true;
}

// The wait comes first and the look second, so true describes the moment after the wait. It holds
// only until the caller waits again.
engine::RoutineOf<bool> CoreGameTestScript::Settle(int frames) {
    co_await engine::WaitFrames(frames);
    co_return Live();
}

bool CoreGameTestScript::Live() {
    // stopped_ is a latch: once set, later calls return here, which keeps the warning to a single
    // line and prevents a run from resuming.
    if (stopped_) return false;
    if (battle_ && stageScript_) return true;
    stopped_ = true;
    ZVDebug::LogWarning("[CoreGameTestScript] the battle ended: the self-test stops");
    return false;
}

// Finds enemies through the cells that hold them. Callers wait through Settle before placing new
// ones, so that the old enemies do not mix with the next pattern.
void CoreGameTestScript::DestroyAllEnemies() {
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (StageCell* cell = Board().GetCell(column, row))
                if (EnemyScript* enemy = cell->Enemy()) engine::Destroy(enemy->gameObject());
}

// A position without a cell counts as occupied, so the placement helpers skip it with the same
// test that skips a taken cell.
bool CoreGameTestScript::HasEnemy(BoardVector at) const {
    const StageCell* cell = Board().GetCell(at);
    return !cell || cell->Enemy();
}

// The null test matters: a handle whose enemy has gone reads as null, so a null `enemy` would
// otherwise match it and a target that is no enemy would pass as placed.
bool CoreGameTestScript::Placed(const Enemies& placed, const EnemyScript* enemy) {
    return enemy && std::find(placed.begin(), placed.end(), enemy) != placed.end();
}

// Returns null when the enemy data is missing, and callers then leave the enemy out of their list.
// Needs a live battle and board, so call it only after a Settle that returned true.
EnemyScript* CoreGameTestScript::Create(BoardVector at) {
    const EnemyBaseInfo* info = SwordsmanInfo();
    return info ? Battle()->CreateEnemy(BoardPosition(&Board(), at), *info, 1, false, nullptr, nullptr, 5.0f) : nullptr;
}

// `count` is the number of draws, not of enemies: a draw that hits a taken cell is dropped, not
// repeated.
CoreGameTestScript::Enemies CoreGameTestScript::CreateEnemiesInRandomSpots(int count) {
    Enemies created;
    for (int i = 0; i < count; ++i) {
        // Draw excludes its upper bound. On a board of 7 columns and 8 rows this gives columns 0
        // to 5 and rows 1 to 6, leaving out the last column, row 0 and the top row.
        const BoardVector at(Draw(0, columns_ - 1), Draw(1, rows_ - 1));
        if (HasEnemy(at)) continue;
        if (EnemyScript* enemy = Create(at)) created.emplace_back(enemy);
    }
    return created;
}

// With `includePos` the centre comes on top of the `count` draws, so 5 draws give at most 6
// enemies. The centre is placed first, so that a draw landing on it finds it taken.
CoreGameTestScript::Enemies CoreGameTestScript::CreateEnemiesSurroundPosition(int count, BoardVector position,
                                                                              bool includePos, int range) {
    Enemies created;
    if (includePos)
        if (EnemyScript* enemy = Create(position)) created.emplace_back(enemy);
    for (int i = 0; i < count; ++i) {
        // The `+ 1` makes the range symmetric, since the upper bound is excluded: range 1 draws
        // -1, 0 or 1 on each axis.
        BoardVector at(position.Column + Draw(-range, range + 1), position.Row + Draw(-range, range + 1));
        // Clamping moves an off-board draw to the edge and still keeps it within range of a centre
        // on the board: column 0 with offset -1 gives -1, which becomes 0.
        at = BoardVector(std::clamp(at.Column, 0, columns_ - 1), std::clamp(at.Row, 0, rows_ - 1));
        if (HasEnemy(at)) continue;
        if (EnemyScript* enemy = Create(at)) created.emplace_back(enemy);
    }
    return created;
}

CoreGameTestScript::Enemies CoreGameTestScript::CreateEnemiesInRow(int count, int row) {
    Enemies created;
    for (int i = 0; i < count; ++i) {
        // Unlike the random spots, this covers every column, the last one included.
        const BoardVector at(Draw(0, columns_), row);
        if (HasEnemy(at)) continue;
        if (EnemyScript* enemy = Create(at)) created.emplace_back(enemy);
    }
    return created;
}

// Places the centre and the four diagonals, up to `size` - 1 steps away. The cells all differ, so
// no test for a taken cell is needed on a cleared board. The row limits apply to the arms only;
// the caller has to draw a centre that keeps to them.
CoreGameTestScript::Enemies CoreGameTestScript::CreateCrossEnemies(BoardVector target, int size) {
    Enemies created;
    auto at = [&](BoardVector cell) {
        // The cross query offers nothing on the top row, where the next row comes in.
        if (!Board().GetCell(cell) || cell.Row <= 0 || cell.Row >= rows_ - 1) return;
        if (EnemyScript* enemy = Create(cell)) created.emplace_back(enemy);
    };
    if (Board().GetCell(target))
        if (EnemyScript* enemy = Create(target)) created.emplace_back(enemy);
    // For target column 2, row 3, the step d = 1 tries (1,4), (3,4), (1,2) and (3,2). Arms that
    // leave the board are skipped one by one while the others go on.
    for (int d = 1; d < size; ++d) {
        at({target.Column - d, target.Row + d});
        at({target.Column + d, target.Row + d});
        at({target.Column - d, target.Row - d});
        at({target.Column + d, target.Row - d});
    }
    return created;
}

// Called once by each check that reaches its verdict; a check cut short by Settle counts as
// neither passed nor failed.
void CoreGameTestScript::LogResults(bool success, const std::string& message) {
    ++(success ? passed_ : failed_);
    if (success) ZVDebug::Log(message);
    else ZVDebug::LogError(message);
}

engine::Routine CoreGameTestScript::GetBoardTarget() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    const engine::Handle<EnemyScript> created(Create({1, 1}));
    if (!co_await Settle(3)) co_return;
    ITarget* onEnemy = Targeting::GetBoardTarget(Battle(), BoardPosition(&Board(), 1, 1), nullptr, false);
    ITarget* onCell = Targeting::GetBoardTarget(Battle(), BoardPosition(&Board(), 2, 2), nullptr, false);
    // `created` is tested by itself because a missing enemy and a null answer would otherwise
    // compare equal. The second query must fall back to the cell, as nothing stands at (2,2).
    const bool success = created && dynamic_cast<StageCell*>(onCell) && created == AsEnemy(onEnemy);
    LogResults(success, Verdict("GetBoardTarget Test: {0}", success));
    co_await engine::WaitFrames(1);
}

engine::Routine CoreGameTestScript::GetTargetsEnemyTest() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    Enemies created = CreateEnemiesInRandomSpots(15);
    if (!co_await Settle(1)) co_return;
    // What the query finds is struck off; a placed enemy it missed, or one gone, is left.
    for (ITarget* target : Targeting::GetTargets(Battle(), TargetGroup::Enemies))
        if (const EnemyScript* found = AsEnemy(target)) std::erase(created, found);
    const bool success = created.empty();
    LogResults(success, Verdict("GetTargets Enemy Test: {0}", success));
    co_await engine::WaitFrames(1);
}

engine::Routine CoreGameTestScript::GetTargetsAnyCell() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    const Enemies created = CreateEnemiesInRandomSpots(15);
    if (!co_await Settle(3)) co_return;
    const TargetFilter emptyCells({}, {}, true);
    int cells = 0;
    for (ITarget* target : Targeting::GetTargets(Battle(), TargetGroup::StageCell, &emptyCells))
        cells += dynamic_cast<StageCell*>(target) != nullptr;
    // Every cell without a placed enemy must come back. On 8 rows of 7 columns, 15 draws with 3
    // repeats place 12 enemies, so 56 - 12 = 44 cells are expected.
    const bool success = cells == rows_ * columns_ - int(created.size());
    LogResults(success, Verdict("GetTargets Empty Cells: {0}", success));
    co_await engine::WaitFrames(1);
}

engine::Routine CoreGameTestScript::FilterTest() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    CreateEnemiesInRandomSpots(15);
    if (!co_await Settle(3)) co_return;
    // The filter asks for a tag the swordsmen are not expected to carry, so the right answer is an
    // empty list although enemies stand on the board.
    const TargetFilter unknownTag({"MyTestString"}, {});
    const bool success = Targeting::GetTargets(Battle(), TargetGroup::Enemies, &unknownTag).empty();
    LogResults(success, Verdict("Filter Enemies Test: {0}", success));
    co_await engine::WaitFrames(1);
}

engine::Routine CoreGameTestScript::GetRandomEnemy() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    const Enemies created = CreateEnemiesInRandomSpots(1);
    if (!co_await Settle(3)) co_return;
    const Targeting::TargetList targets = Targeting::GetTargets(Battle(), TargetGroup::Enemies);
    // Both sizes are tested before front(), which must not be called on an empty list.
    const bool success = targets.size() == 1 && created.size() == 1 && created.front() == AsEnemy(targets.front());
    std::string text = "GetRandomEnemy Test: {0}";
    if (!success && !targets.empty() && targets.front()) {
        const engine::Vec3 at = targets.front()->Position();
        // The suffix is formatted before it is appended, so the verdict's "{0}" is the only
        // placeholder left for Verdict to fill.
        text += ZVTool::Format(" targets Pos:({0}, {1}, {2})", at.x, at.y, at.z);
    }
    LogResults(success, Verdict(text, success));
}

engine::Routine CoreGameTestScript::GetSurroundingEnemies() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    const BoardVector position(Draw(0, columns_ - 1), Draw(1, rows_ - 1));
    const Enemies created = CreateEnemiesSurroundPosition(5, position, true, 1);
    if (!co_await Settle(3)) co_return;
    const Targeting::TargetList targets = Targeting::GetSurroundingTargets(Battle(), BoardPosition(&Board(), position), 1,
                                                                   TargetGroup::Enemies, nullptr, nullptr, {.includeSelf = true});
    // Compares numbers only. An enemy that has gone since keeps its entry in `created`, so losing
    // one during the wait makes the sizes differ.
    const bool success = targets.size() == created.size();
    LogResults(success, Verdict("GetSurroundEnemy Test: {0}", success));
}

engine::Routine CoreGameTestScript::GetTargetsInRow() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    const int row = Draw(1, rows_);
    // The number of draws may be 0. The row is then empty, the query must find nothing, and all_of
    // holds on an empty list.
    const Enemies created = CreateEnemiesInRow(Draw(0, columns_), row);
    if (!co_await Settle(3)) co_return;
    const Targeting::TargetList targets = Targeting::GetTargetsInRow(Battle(), row, TargetGroup::Enemies, nullptr, 0, -1);
    const bool success = targets.size() == created.size() &&
                         std::all_of(targets.begin(), targets.end(), [&](ITarget* t) { return Placed(created, AsEnemy(t)); });
    LogResults(success, Verdict("GetTargetsInRow Test: {0}", success));
}

engine::Routine CoreGameTestScript::GetAllTargetsInNRow() {
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    Enemies created;
    // Start values outside the drawn rows, 1 to rows_ - 1, so the first draw replaces both.
    int lowest = rows_, highest = 0;
    for (int i = 0; i < 5; ++i) {
        const int row = Draw(1, rows_);
        lowest = std::min(lowest, row);
        highest = std::max(highest, row);
        // A row can be drawn twice; its taken cells are then skipped, so no enemy enters `created`
        // twice. Rows between the lowest and highest that were not drawn stay empty and add
        // nothing to the expected number.
        for (engine::Handle<EnemyScript>& enemy : CreateEnemiesInRow(Draw(0, columns_), row))
            created.push_back(std::move(enemy));
    }
    if (!co_await Settle(3)) co_return;
    const Targeting::TargetList targets =
        Targeting::GetNRowsOfTargets(Battle(), lowest, highest - lowest, TargetGroup::Enemies, nullptr, false);
    const bool success = targets.size() == created.size() &&
                         std::all_of(targets.begin(), targets.end(), [&](ITarget* t) { return Placed(created, AsEnemy(t)); });
    LogResults(success, Verdict("GetAllTargetsInNRow Test: {0}", success));
}

engine::Routine CoreGameTestScript::GetCrossEnemies() {
    if (!co_await Settle(3)) co_return;
    DestroyAllEnemies();
    if (!co_await Settle(3)) co_return;
    const BoardVector position(Draw(0, columns_ - 1), Draw(1, rows_ - 1));
    const Enemies created = CreateCrossEnemies(position, 10);
    if (!co_await Settle(3)) co_return;
    const Targeting::TargetList targets = Targeting::GetCrossTargets(Battle(), BoardPosition(&Board(), position), 10,
                                                             TargetGroup::Enemies, true, nullptr, nullptr);
    const bool success = targets.size() == created.size();
    // Formatted directly instead of through Verdict, because the two counts need placeholders as
    // well.
    const std::string text = ZVTool::Format("GetCrossEnemy Test: {0}:  Created Enemies: {1}, Targets Found: {2}",
                                            success ? "True" : "False", int(created.size()), int(targets.size()));
    LogResults(success, text);
}

// The component owns the script and also runs its routines, which use the script's members at
// every step, so the script must live as long as they do.
void TestScriptComponent::Awake() { script_ = std::make_unique<CoreGameTestScript>(*this, passes); }

void RegisterBattleSelfTestButtons() {
    TestButtonRegistry::OfRun().Register<CoreGameTestScript>(
        {.functionName = "Start",
         .category = TestFunctionCategory::Core,
         .run = [](const std::vector<std::string>&, std::string& problem) {
             CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
             StageScript* board = battle ? StageScript::Of(battle) : nullptr;
             // Covers a missing battle too, since `board` is null without one.
             if (!board) {
                 problem = "the battle self-test needs a running battle";
                 return false;
             }
             // On the board, so that a battle ending mid-run takes the checks with it.
             engine::GameObject::Create("BattleSelfTest", &board->transform())->AddComponent<TestScriptComponent>();
             // Tells only that the host was placed; the verdicts follow in the log over the coming
             // frames.
             return true;
         }});
}
