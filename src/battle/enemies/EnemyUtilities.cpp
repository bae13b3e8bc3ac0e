/*
 * Turns spawn dictionaries into tables and draws ids from them, answers footprint questions about
 * the board, and writes ability overrides into enemy parameters. A weighted spawn runs in two
 * steps: the table builder stores running sums and caches each id's design data, then the draw
 * looks for the first sum above a random number. The geometry queries share two helpers, one that
 * gathers cells and one that reduces cells to distinct occupants. They work on the object's
 * current board and fall back to an empty or neutral answer when it has none.
 */
#include "src/battle/enemies/EnemyUtilities.h"

#include <algorithm>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"

namespace {

/// The entry's value as text, read as a number.
std::optional<float> ReadNumber(const engine::Value& value) {
    const std::optional<double> number = ZVTool::detail::ParseDouble(ZVTool::detail::TextForm(value));
    return number ? std::optional<float>(float(*number)) : std::nullopt;
}

/// The first blocking occupant of each existing cell, each object once, `owner` left out
/// unless `includeSelf`.
std::vector<GridObject*> OccupantsOf(const std::vector<StageCell*>& cells, const GridObject& owner, bool includeSelf) {
    // Order is that of first encounter, and IsBlockedUpwards relies on it by taking the front
    // element. An object covering several of the cells is still listed once, and null cells are
    // skipped, so callers may pass GetCell results unchecked.
    std::vector<GridObject*> objects;
    for (const StageCell* cell : cells) {
        GridObject* object = cell ? cell->GetAnyGridObject() : nullptr;
        if (!object || (object == &owner && !includeSelf)) continue;
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
    }
    return objects;
}

/// The existing cells of columns [column, column + width) from `row` down to row 0.
std::vector<StageCell*> CellsDownFrom(const StageScript* board, int column, int width, int row) {
    std::vector<StageCell*> cells;
    if (!board) return cells;
    // Rows run from the top down and columns left to right within a row, so the starting row
    // itself is part of the result.
    for (int r = row; r >= 0; --r)
        for (int c = column; c < column + width; ++c)
            if (StageCell* cell = board->GetCell(c, r)) cells.push_back(cell);
    return cells;
}

}  // namespace

// ---- spawn tables -----------------------------------------------------------------------------

std::string EnemyUtils::WeightedRandomChoice(const WeightTable& enemyProbabilities, std::string_view defaultEnemy) {
    // The table must hold running sums, because its last number serves as the total; the plain
    // counts from GenerateEnemyBaseInfoWithCount do not fit here. With weights 3 and 1 the sums
    // are 3 and 4, so a draw of 2.5 gives the first id and 3.2 the second. The comparison is
    // strict, so an entry of weight 0, whose sum equals the one before it, is not chosen.
    if (enemyProbabilities.empty()) return std::string(defaultEnemy);
    const float draw = engine::Engine::Current().gameplayRandom().Range(0.0f, enemyProbabilities.back().second);
    for (const auto& [id, number] : enemyProbabilities)
        if (number > draw) return id;
    return std::string(defaultEnemy);
}

// Info already in the dictionary is kept, not refreshed. The empty spawn id, an unknown id or an
// absent model adds nothing, so an id in a weight table may have no entry here.
void EnemyUtils::AddBaseInfoIfNotExists(EnemyBaseInfoDict& enemyBaseInfoDict, std::string_view enemyId) {
    if (enemyId == EmptySpawnId || enemyBaseInfoDict.contains(enemyId)) return;
    const EnemyModel* model = EnemyModel::instance();
    if (const EnemyBaseInfo* info = model ? model->GetEnemyBaseInfo(enemyId) : nullptr)
        enemyBaseInfoDict.emplace(std::string(enemyId), *info);
}

EnemyUtils::WeightTable EnemyUtils::GenerateUpdatedEnemyWeightsAndBaseInfo(EnemyBaseInfoDict& enemyBaseInfo,
                                                                           const engine::Dictionary& objectDict) {
    WeightTable table;
    float sum = 0;
    for (const auto& [id, value] : objectDict) {
        // An unreadable weight counts as 1, without a log. The sum runs in the dictionary's
        // iteration order: weights 3, 1 and 2 are stored as 3, 4 and 6.
        sum += ReadNumber(value).value_or(1.0f);
        table.emplace_back(id, sum);
        AddBaseInfoIfNotExists(enemyBaseInfo, id);
    }
    return table;
}

EnemyUtils::WeightTable EnemyUtils::GenerateEnemyBaseInfoWithCount(EnemyBaseInfoDict& enemyBaseInfo,
                                                                   const engine::Dictionary& objectDict) {
    WeightTable table;
    for (const auto& [id, value] : objectDict) {
        // Each count stands alone here, with no running sum. An unreadable one is logged and taken
        // as 1, so the id stays in the table.
        std::optional<float> count = ReadNumber(value);
        if (!count) engine::Log::Error("failed to parse", "EnemyUtils");
        table.emplace_back(id, count.value_or(1.0f));
        AddBaseInfoIfNotExists(enemyBaseInfo, id);
    }
    return table;
}

// ---- board geometry ---------------------------------------------------------------------------

::BoardPosition EnemyUtils::GetEndPosition(const GridObject& gridObject, int distance, bool& collided,
                                           int moveDirection) {
    collided = false;
    ::BoardPosition current = gridObject.BoardPosition();
    const StageScript* board = StageScript::Of(gridObject);
    // For example, with 10 rows and a height of 2 the limit is row 7: the object then fills rows 7
    // and 8 and leaves row 9 free.
    if (!board) return current;
    // The top row is where new rows appear: an upward move never reaches it.
    const int highestRow = board->Rows - std::max(gridObject.Height(), 1) - 1;
    for (int step = 1; step <= distance; ++step) {
        // Stopping at this limit leaves `collided` false; only a refused move sets it. Each step
        // is tested separately, so the result is the last position reached before the first
        // obstacle.
        if (moveDirection >= 0 && current.Row() >= highestRow) continue;
        const ::BoardPosition candidate(board, current.Column(), current.Row() + moveDirection);
        if (!gridObject.CanMoveTo(candidate, &GridObject::BlockingLayers())) {
            collided = true;
            break;
        }
        current = candidate;
    }
    return current;
}

engine::Vec3 EnemyUtils::GetEndPositionMovementVector(::BoardPosition boardPosition, const GridObject& gridObject) {
    const StageScript* board = StageScript::Of(gridObject);
    return gridObject.GetEndPositionMovementVector(board ? board->GetCell(boardPosition) : nullptr);
}

// True when the object already reaches the row below the top one, or when the object above it is
// itself blocked. With 10 rows, an object whose uppermost cell is in row 8 is blocked. Without a
// board the answer is true.
bool EnemyUtils::IsBlockedUpwards(const GridObject& pushedObject) {
    const StageScript* board = StageScript::Of(pushedObject);
    if (!board) return true;
    if (pushedObject.BoardPosition().Row() + pushedObject.Height() - 1 >= board->Rows - 2) return true;
    bool collided = false;
    const ::BoardPosition end = GetEndPosition(pushedObject, 1, collided, 1);
    if (!(end == pushedObject.BoardPosition())) return false;
    // `end` equals the current position here, so this looks at the row directly above the object.
    const std::vector<GridObject*> blockers = GetCollidedGridObjectsInRange(pushedObject, end);
    // Each blocker stands higher than the object it blocks, so the walk up the stack ends.
    return !blockers.empty() && IsBlockedUpwards(*blockers.front());
}

// Looks at one row only, the one just above the footprint as it would stand at `endPosition`. The
// columns come from the object's present position, so this suits vertical moves.
std::vector<GridObject*> EnemyUtils::GetCollidedGridObjectsInRange(const GridObject& gridObject,
                                                                   ::BoardPosition endPosition) {
    const StageScript* board = StageScript::Of(gridObject);
    if (!board) return {};
    const int row = endPosition.Row() + gridObject.Height();
    const int column = gridObject.BoardPosition().Column();
    std::vector<StageCell*> cells;
    for (int c = column; c < column + gridObject.Width(); ++c) cells.push_back(board->GetCell(c, row));
    return OccupantsOf(cells, gridObject, false);
}

// Starts at the object's own position row, so cells it occupies there are included.
std::vector<StageCell*> EnemyUtils::GetCellsBelowGridObject(const GridObject& gridObject) {
    const ::BoardPosition position = gridObject.BoardPosition();
    return CellsDownFrom(StageScript::Of(gridObject), position.Column(), gridObject.Width(), position.Row());
}

std::vector<StageCell*> EnemyUtils::GetTargetsBelowCell(const StageCell& cell) {
    return CellsDownFrom(StageScript::Of(cell), cell.BoardPosition().Column(), 1, cell.BoardPosition().Row());
}

std::vector<GridObject*> EnemyUtils::GetLandingGridObjects(::BoardPosition target, const GridObject& owner,
                                                           bool includeSelf) {
    const StageScript* board = StageScript::Of(owner);
    if (!board) return {};
    return OccupantsOf(board->GetCells(target.Column(), target.Row(), owner.Width(), owner.Height()), owner,
                       includeSelf);
}

std::vector<GridObject*> EnemyUtils::GetMovementGridObjects(::BoardPosition target, const GridObject& owner,
                                                            bool includeSelf) {
    const StageScript* board = StageScript::Of(owner);
    if (!board) return {};
    const ::BoardPosition here = owner.BoardPosition();
    // The area is the rectangle enclosing both footprints, so a diagonal move also covers corner
    // cells outside either one. An object 2 wide going from column 1 to column 4 gives a width of
    // 4 + 2 - 1 = 5, columns 1 to 5.
    const int minColumn = std::min(here.Column(), target.Column());
    const int minRow = std::min(here.Row(), target.Row());
    const int width = std::max(here.Column(), target.Column()) + owner.Width() - minColumn;
    const int height = std::max(here.Row(), target.Row()) + owner.Height() - minRow;
    return OccupantsOf(board->GetCells(minColumn, minRow, width, height), owner, includeSelf);
}

// ---- ability overrides ------------------------------------------------------------------------

engine::Dictionary EnemyUtils::CreateEnemyAbilityOverrideDict(engine::Dictionary* enemyParamDict,
                                                              std::string_view abilityType,
                                                              engine::Dictionary overrideDict) {
    engine::Dictionary fresh;
    // A given dictionary is changed in place and also returned as a copy; with null, only the
    // returned one carries the override.
    engine::Dictionary& parameters = enemyParamDict ? *enemyParamDict : fresh;
    const std::string_view key = EnemyScript::EnemyParametersTags::AbilitiesOverride;
    engine::Value* overrides = parameters.Find(key);
    // A value under this key that is not a dictionary is replaced by an empty one, since the next
    // step needs a dictionary to write into.
    if (!overrides || !overrides->TryGet<engine::Dictionary>())
        overrides = &parameters.Set(key, engine::Value(engine::Dictionary()));
    // Replaces the whole entry of this ability type rather than merging with an earlier one;
    // entries of other types stay.
    overrides->TryGet<engine::Dictionary>()->Set(abilityType, engine::Value(std::move(overrideDict)));
    return parameters;
}
