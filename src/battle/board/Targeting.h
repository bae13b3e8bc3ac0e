#pragma once
// The target queries: what every skill, enemy ability, effect and power-up acts on, among the
// heroes, enemies, board cells and power-ups of the running battle. This header holds the
// foundations: the pool each target group stands for, tag filtering, the rule that turns a
// board cell into the object standing on it, the enemy lists, the random draw and the small
// operations on target lists. The board shapes are in BoardShapes.h; the hero picks, chains
// and the redirection of enemy attacks in HeroTargets.h.
//
// Every query reads the running battle as it is at the call (the controller's board,
// AllHeroes, AllEnemies) and returns a new list whose order is the query's visiting
// order and part of its contract; nothing is cached. Off-board requests, a missing board and
// empty teams give empty results, never an error. The pointers in a result are valid for the
// frame: hold a Handle to keep one. Random draws come from the engine's gameplay generator,
// so a seeded battle replays them.
//
// Power-ups are reached by their target group (PowerUps) and by the cell's Block occupant,
// so these queries need nothing of a power-up kind but its ITarget and GridObject roles.

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/battle/board/BoardPosition.h"
#include "src/model/EffectType.h"
#include "src/battle/heroes/ITarget.h"
#include "src/battle/skills/passive/TargetFilter.h"

class CoreGameController;
class EnemyScript;
class GridObject;
class StageCell;

/// The groups a query asks for, in the caller's order: pools are joined in this order, the
/// shape queries only ask whether a group is in it. A single group converts implicitly.
class TargetGroups {
public:
    TargetGroups(TargetGroup group) : groups_{group} {}
    TargetGroups(std::initializer_list<TargetGroup> groups) : groups_(groups) {}
    explicit TargetGroups(std::vector<TargetGroup> groups) : groups_(std::move(groups)) {}

    bool Contains(TargetGroup group) const;
    const std::vector<TargetGroup>& List() const { return groups_; }

private:
    std::vector<TargetGroup> groups_;
};

namespace TargetGroupList {
/// What a push moves: Enemies, PowerUps.
const TargetGroups& PushableTargets();
}  // namespace TargetGroupList

namespace Targeting {

using TargetList = std::vector<ITarget*>;
/// A set of targets that keeps the order in which its members came; each member once.
using TargetSet = std::vector<ITarget*>;

// ---- fixed filters ----

/// Leaves out pawns.
const TargetFilter& EnemyFilter();
/// Leaves out pawns and bosses.
const TargetFilter& EnemyNonBossFilter();
/// Leaves out pawns, elites and bosses.
const TargetFilter& NonEliteEnemyFilter();
/// Leaves out elites and bosses.
const TargetFilter& NormalAndPawnEnemyFilter();
/// A new filter on every call: includes "Enemy", excludes "ImmuneAll" and "Intangible".
TargetFilter TargetableEnemiesFilter();

// ---- pools and filters (of `battle`: none without one) ----

/// The pools of `groups` joined in their order (heroes in team order, dead ones included;
/// enemies in the battle's order; cells column by column, each from row 0 up), filtered once
/// at the end. Any stands for heroes, enemies and cells; a group already taken adds nothing
/// more, except the cells, which are added again each time they are named. Player and
/// PowerUps add nothing. O(heroes + enemies + cells).
TargetList GetTargets(const CoreGameController* battle, const TargetGroups& groups,
                      const TargetFilter* filter = nullptr, bool overrideUntargetable = false);
/// Removes from `pool`, in place, the targets lacking an include tag or carrying an exclude
/// tag, and unless `overrideUntargetable` those tagged "Untargetable"; null entries stay.
void FilterTargets(const TargetFilter* filter, TargetList& pool, bool overrideUntargetable);
/// `target` when it survives FilterTargets on its own, else null.
ITarget* FilterTarget(ITarget* target, bool overrideUntargetable, const TargetFilter* filter);
/// Every cell empty on both blocking layers, below the top row, row by row from row 0.
TargetList GetAllEmptyCells(const CoreGameController* battle);

// ---- what a target stands for (a cell stands for what occupies it) ----

/// An enemy itself, or the enemy on a cell, when it passes `filter`; else null.
EnemyScript* GetEnemyFromTarget(ITarget* target, bool overrideUntargetable, const TargetFilter* filter);
/// A power-up itself, or the power-up on a cell's Block layer, as a target, when it passes
/// the "Untargetable" test (unless overridden); else null.
ITarget* GetPowerUpFromTarget(ITarget* target, bool overrideUntargetable);
/// A grid object that is a target, or a cell's first blocking occupant that is one, when it
/// passes the "Untargetable" test (unless overridden); else null.
GridObject* GetGridObjectFromTarget(ITarget* target, bool overrideUntargetable);
/// The enemy on the cell at `position`, else the cell, through FilterTarget; null off the board.
ITarget* GetBoardTarget(const CoreGameController* battle, BoardPosition position, const TargetFilter* filter,
                        bool overrideUntargetable);
/// The cell-to-object rule of every shape query: appends the enemy `target` stands for when
/// `groups` wants enemies, else its power-up when they want power-ups, else `target` itself
/// when they want its own group. Unless `allowDuplicates`, nothing happens when `list`
/// already holds `target` as given (a cell, usually, not what stands on it).
void TryAddTarget(ITarget* target, TargetList& list, const TargetGroups& groups, bool allowDuplicates);
/// The rule of the row and column queries: the cell's enemy (when enemies are wanted) or
/// power-up (when power-ups are) is the candidate, else the cell; then TryAddTarget without
/// duplicates, so an object covering several cells of a line is listed once.
void TryAddTargetHelper(StageCell* cell, const TargetGroups& groups, TargetList& list);

// ---- enemy lists (pool order) ----

std::vector<EnemyScript*> GetEnemies(const CoreGameController* battle, const TargetFilter* filter,
                                     bool overrideUntargetable);
/// Without pawns.
std::vector<EnemyScript*> GetEnemies(const CoreGameController* battle);
std::vector<EnemyScript*> GetNonBossEnemies(const CoreGameController* battle);
std::vector<EnemyScript*> GetNonEliteEnemies(const CoreGameController* battle);
std::vector<EnemyScript*> GetNormalAndPawnEnemies(const CoreGameController* battle);
/// The enemies carrying `tag` (pawns too, when the tag says so).
std::vector<EnemyScript*> GetEnemiesWithTag(const CoreGameController* battle, const std::string& tag);
std::vector<EnemyScript*> GetEliteEnemies(const CoreGameController* battle);
std::vector<EnemyScript*> GetPawnEnemies(const CoreGameController* battle);
std::vector<EnemyScript*> GetLightPawnEnemies(const CoreGameController* battle);
std::vector<EnemyScript*> GetHeavyPawnEnemies(const CoreGameController* battle);
/// GetEnemies(filter, overrideUntargetable) whose design id is `enemyID` (exact case).
std::vector<EnemyScript*> GetEnemiesByID(const CoreGameController* battle, std::string_view enemyID,
                                         const TargetFilter* filter, bool overrideUntargetable);
/// The enemies carrying (or not) an effect of `effectType`, from GetNonEliteEnemies when
/// `useNormalEnemies` (the filter is then unused), else from GetEnemies(filter, false).
std::vector<EnemyScript*> GetEnemiesWithEffect(const CoreGameController* battle, EffectType effectType,
                                               const TargetFilter* filter, bool useNormalEnemies);
std::vector<EnemyScript*> GetEnemiesWithoutEffect(const CoreGameController* battle, EffectType effectType,
                                                  const TargetFilter* filter, bool useNormalEnemies);
/// The entries (enemies only) whose HP rounded down is at most `targetHealth`, filtered.
TargetList GetEnemiesBelowHP(const TargetList& allTargets, float targetHealth, const TargetFilter* filter);
/// The lowest current HP among the entries (enemies only), truncated; INT_MAX for none.
int GetLowestEnemyHP(const TargetList& targets);

// ---- random draws ----

/// Up to `count` targets drawn from GetTargets(groups, filter, false).
TargetList GetRandomTargets(const CoreGameController* battle, int count, const TargetGroups& groups,
                            const TargetFilter* filter);
/// Up to `count` entries drawn one by one, each removed from a working copy after its draw
/// (an entry listed twice can come twice), in draw order; none for `count` <= 0. Callers
/// pass candidates already filtered. O(count x candidates).
TargetList GetRandomList(int count, const TargetList& targets);

// ---- operations on target lists ----

/// Keeps each target once, at its first place.
void RemoveDuplicateTargets(TargetList& targets);
/// For each cell its position and for each enemy its bottom-left cell; other entries give
/// nothing.
std::vector<BoardPosition> GetBoardPositionFromTargets(const TargetList& targets);
std::optional<BoardPosition> GetBoardPositionFromTarget(ITarget* target);
/// Whether some member stands for an enemy, a grid object or a power-up; stops at the first.
bool TargetSetHasEnemy(const TargetSet& targets, bool overrideUntargetable);
bool TargetSetHasGridObject(const TargetSet& targets, bool overrideUntargetable);
bool TargetSetHasPowerUp(const TargetSet& targets);
/// The enemies among the targets by column, then row (stable).
std::vector<EnemyScript*> OrderEnemyTargetsByBoardPosition(const TargetList& targets);
/// Remove every enemy whose row is `rowToRemove` (or in `rowsToRemove`); other entries stay.
void RemoveRow(TargetList& targets, int rowToRemove);
void RemoveRows(TargetList& targets, const std::set<int>& rowsToRemove);
/// The range of a square of `sideLength` around an object of `size`: (sideLength - size) / 2.
int SideLengthToRange(int sideLength, int size);
/// The side length of a square of `range` around an object of `size`: size + 2 x range.
int RangeToSideLength(int range, int size);

}  // namespace Targeting
