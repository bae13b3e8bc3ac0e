#pragma once
// Small services that battle code of every subsystem shares: spawning effects and objects so
// that they belong to the current battle (they hang under the battle root unless a parent is
// given, so they go with the battle), choosing free cells for what is put on the board
// (power-ups, enemies that land or return, objects that skills and abilities place), flying a
// projectile, adding a status effect to a hero or an enemy, and the visual centre of a
// target. It holds no state.
//
// Cell choices read the board of the battle they are handed (none: no cell). A cell is free when nothing occupies it on a blocking
// layer (Block, IntangibleBlock). A "scan over rows a to b" lists the free cells of rows
// a .. b - 1 (never the board's top row), row by row upward and left to right. A random
// choice gives every candidate its own key from the engine's gameplay generator and takes the
// lowest, so seeded battles replay it; where a rule goes by row first, the key only orders
// the cells of one row. The choices never fail: they give nothing, a shorter list or the
// caller's fallback cell.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "src/battle/effects/Effect.h"
#include "src/model/EffectType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CoreGameController;
class ITarget;
class Source;
class StageCell;

namespace CoreGameUtilities {

// ---- spawning ----

/// The effect from `path` at `position`, scaled (scaleX, scaleY, 1), under `parent` or the
/// root of `battle`; with `autoDestroyTime` above 0 it goes that long after its first frame and
/// `callbackAction` runs then. Without a parent and a battle root, or with a missing template,
/// nothing is spawned and `callbackAction` runs at once, so no caller waits for it in vain.
engine::GameObject* SpawnParticleSystemInCoreGame(const CoreGameController* battle, const std::string& path,
                                                  engine::Vec3 position, float autoDestroyTime = 2,
                                                  std::function<void()> callbackAction = {}, float scaleX = 1,
                                                  float scaleY = 1, engine::Transform* parent = nullptr);
/// The template's object at the world `position`, unrotated, with that local scale, under
/// `parent` or the root of `battle`; null (nothing made) without either or without the template.
engine::GameObject* SpawnObjectInCoreGame(const CoreGameController* battle, const std::string& path,
                                          engine::Vec3 position, float scaleX = 1, float scaleY = 1,
                                          float scaleZ = 1, engine::Transform* parent = nullptr);

// ---- cell choice ----

/// A free cell for a power-up of `duration` turns: a random one of the scan over the band
/// minPreferredRow .. maxPreferredRow (negative: duration - 1 within 0..3, and 4 rows more
/// within the board), else a random one of the lowest free row above the band, else of the
/// highest free row below it; never one of `ignoreTheseCells`; null when the board is full.
StageCell* GetPowerUpSpawnCell(const CoreGameController* battle, int duration, int minPreferredRow = -1, int maxPreferredRow = -1,
                               const std::vector<StageCell*>* ignoreTheseCells = nullptr);
/// Up to `preferredSpawnCount` distinct cells, each chosen as above; fewer when the board
/// has fewer free cells.
std::vector<StageCell*> GetPowerUpSpawnCells(const CoreGameController* battle, int duration, int preferredSpawnCount, int minPreferredRow = -1,
                                             int maxPreferredRow = -1);
/// A random cell from row `minPreferredRow` up where a `width` x `height` footprint is free
/// (never reaching past the board), else one below that row, else `fallback`.
StageCell* GetEmptyCell(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback);
/// The same, first among the columns not in `excludeCols`.
StageCell* GetEmptyCell(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback,
                        const std::set<int>& excludeCols);
/// The same, first among the columns in `includeCols` and not in `excludeCols`.
StageCell* GetEmptyCell(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback,
                        const std::set<int>& excludeCols, const std::set<int>& includeCols);
/// Among the candidates of the overload with both column sets, highest row first, the first
/// whose column has no enemy below it; else a random one of the highest row; without
/// candidates GetEmptyCell with `excludeCols`. Logs every candidate it weighs.
StageCell* GetEmptyCellInOpenColumn(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback,
                                    const std::set<int>& excludeCols, const std::set<int>& includeCols);
/// Every candidate of the overload with both column sets, in scan order.
std::vector<StageCell*> GetEmptyCellList(const CoreGameController* battle, int minPreferredRow, int height, int width,
                                         const std::set<int>& excludeCols, const std::set<int>& includeCols);

// ---- projectile ----

/// Flies the effect from `path` (under the root of `battle`) from `startPosition` to
/// `endPosition` over `launchTime` seconds: x and z linearly, y at the end height by half
/// the time (easing out) and held there for the second half, never higher. On landing
/// `endAction` runs once, the first sprite is hidden and the projectile goes. The flight may
/// last as long as it likes. Without the template or a battle root `endAction` runs at once.
void LaunchProjectile(const CoreGameController* battle, const std::string& path, engine::Vec3 startPosition,
                      engine::Vec3 endPosition, float launchTime, std::function<void()> endAction);

// ---- targets ----

/// A status effect through the hero's or the enemy's status manager, which may refuse it;
/// any other target logs "ITarget <target> does not support adding status effects." and
/// gets nothing.
Effect* AddStatusEffectToTarget(ITarget* target, const std::shared_ptr<Source>& source, int duration,
                                EffectType effectType, StatusEffectOptions options = {},
                                EffectParameters parameters = nullptr);
/// An enemy's view centre; any other target's position; the origin for none.
engine::Vec3 GetTargetCenterPosition(ITarget* target);

}  // namespace CoreGameUtilities
