#pragma once
// Functions that spawners, pushes, landings and summoning skills share: drawing an enemy id
// from a weight table and building those tables, where a pushed or jumping object ends and
// what it runs into, the cells below an object, and ability overrides written into an
// enemy's creation parameters. The board functions read the running battle's board.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/EnemyBaseInfo.h"

class GridObject;
class StageCell;

class EnemyUtils {
public:
    /// The id that spawns nothing; never looked up as an enemy.
    static constexpr std::string_view EmptySpawnId = "None";
    /// (enemy id, number) pairs; cumulative tables hold running sums.
    using WeightTable = std::vector<std::pair<std::string, float>>;
    using EnemyBaseInfoDict = std::map<std::string, EnemyBaseInfo, std::less<>>;

    // ---- spawn tables ----

    /// An id drawn on the gameplay generator from a cumulative table: the first entry whose
    /// number exceeds a draw in [0, last number]; `defaultEnemy` for an empty table or a draw
    /// of exactly the last number. O(entries).
    static std::string WeightedRandomChoice(const WeightTable& enemyProbabilities, std::string_view defaultEnemy);
    /// Adds the id's design data unless it is "None", already present, or unknown (logged).
    static void AddBaseInfoIfNotExists(EnemyBaseInfoDict& enemyBaseInfoDict, std::string_view enemyId);
    /// The cumulative table of {id: weight} (a weight that is no number counts as 1), adding
    /// each id's design data.
    static WeightTable GenerateUpdatedEnemyWeightsAndBaseInfo(EnemyBaseInfoDict& enemyBaseInfo,
                                                              const engine::Dictionary& objectDict);
    /// The plain table of {id: count} (a count that is no number logs "failed to parse" and
    /// counts as 1), adding each id's design data.
    static WeightTable GenerateEnemyBaseInfoWithCount(EnemyBaseInfoDict& enemyBaseInfo,
                                                      const engine::Dictionary& objectDict);

    // ---- board geometry ----

    /// Where `gridObject` ends after up to `distance` steps of `moveDirection` rows (+1 up,
    /// -1 down); `collided` tells whether something on the blocking layers stopped it. An
    /// upward move never brings the object's top into the board's top row.
    static ::BoardPosition GetEndPosition(const GridObject& gridObject, int distance, bool& collided,
                                          int moveDirection);
    /// The world position an object moving to `boardPosition` ends at.
    static engine::Vec3 GetEndPositionMovementVector(::BoardPosition boardPosition, const GridObject& gridObject);
    /// Whether a push up cannot move the object, even by pushing the stack above it.
    static bool IsBlockedUpwards(const GridObject& pushedObject);
    /// The blocking objects in the row just above the object's footprint placed at
    /// `endPosition`, over its current columns, leftmost first; itself left out.
    static std::vector<GridObject*> GetCollidedGridObjectsInRange(const GridObject& gridObject,
                                                                  ::BoardPosition endPosition);
    /// The cells of the object's columns from its row down to row 0.
    static std::vector<StageCell*> GetCellsBelowGridObject(const GridObject& gridObject);
    /// The cells of the cell's column from its row down to row 0, the cell included.
    static std::vector<StageCell*> GetTargetsBelowCell(const StageCell& cell);
    /// The blocking objects in `owner`'s footprint placed at `target`.
    static std::vector<GridObject*> GetLandingGridObjects(::BoardPosition target, const GridObject& owner,
                                                          bool includeSelf);
    /// The blocking objects in the smallest rectangle covering `owner`'s footprint now and at
    /// `target`.
    static std::vector<GridObject*> GetMovementGridObjects(::BoardPosition target, const GridObject& owner,
                                                           bool includeSelf);

    // ---- ability overrides ----

    /// Puts `overrideDict` as the `abilityType` entry of the "AbilitiesOverride" dictionary of
    /// `enemyParamDict` (changed in place; a new dictionary when null) and returns the
    /// parameters. A missing or non-dictionary "AbilitiesOverride" is replaced.
    static engine::Dictionary CreateEnemyAbilityOverrideDict(engine::Dictionary* enemyParamDict,
                                                             std::string_view abilityType,
                                                             engine::Dictionary overrideDict);
};
