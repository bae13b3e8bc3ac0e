// Index: spawning, cell choice (power-ups, footprints, open columns), projectile, targets.

#include "src/battle/controller/CoreGameUtilities.h"

#include <algorithm>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolGeometry.h"

namespace CoreGameUtilities {
namespace {

using Cells = std::vector<StageCell*>;

// Gives the default parent for spawned objects. The result is null both without a battle and while
// the battle has no CoreGameGO, so the spawning functions need to test one pointer only.
engine::Transform* BattleRoot(const CoreGameController* battle) {
    return battle && battle->State().CoreGameGO ? &battle->State().CoreGameGO->transform() : nullptr;
}

/// The free cells of rows a .. b - 1, below the top row, row by row from a, left to right.
Cells Scan(const CoreGameController* battle, int minRow, int maxRow) {
    // Without a board the list is simply empty, and FootprintCandidates relies on that instead of
    // testing the board itself.
    const StageScript* board = StageScript::Of(battle);
    return board ? board->GetEmptyCells(GridObject::BlockingLayers(), minRow, maxRow, 0, -1) : Cells{};
}

int Row(const StageCell* cell) { return cell->BoardPosition().Row(); }
int Column(const StageCell* cell) { return cell->BoardPosition().Column(); }

/// The candidates with their random keys, drawn in candidate order.
std::vector<std::pair<StageCell*, float>> Keyed(const Cells& cells) {
    // One number is drawn for each candidate and none for an empty list, so a choice moves the
    // generator on by exactly its number of candidates. Leaving out the draw for a cell that
    // cannot win would shift the later random results of a seeded battle.
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    std::vector<std::pair<StageCell*, float>> keyed;
    keyed.reserve(cells.size());
    for (StageCell* cell : cells) keyed.emplace_back(cell, random.Value());
    return keyed;
}

/// The candidate that `before` puts first once every candidate has its key; null for none.
template <class Before>
StageCell* Choose(const Cells& cells, Before before) {
    // The keys are stored before anything is compared, so a cell keeps one key through all
    // comparisons; drawing inside `before` would give it a new one each time. On equal keys
    // min_element keeps the earlier cell in scan order.
    const auto keyed = Keyed(cells);
    const auto best = std::min_element(keyed.begin(), keyed.end(), before);
    return best == keyed.end() ? nullptr : best->first;
}

StageCell* RandomCell(const Cells& cells) {
    return Choose(cells, [](const auto& a, const auto& b) { return a.second < b.second; });
}
StageCell* RandomCellOfLowestRow(const Cells& cells) {
    // Cells in rows 4, 5, 4 with keys 0.6, 0.1, 0.3 give the third one: row 5 loses although its
    // key is the lowest, and 0.3 beats 0.6 within row 4.
    return Choose(cells, [](const auto& a, const auto& b) {
        return Row(a.first) != Row(b.first) ? Row(a.first) < Row(b.first) : a.second < b.second;
    });
}
StageCell* RandomCellOfHighestRow(const Cells& cells) {
    // The same with the rows reversed: rows 4, 5, 4 give the second cell, whatever its key.
    return Choose(cells, [](const auto& a, const auto& b) {
        return Row(a.first) != Row(b.first) ? Row(a.first) > Row(b.first) : a.second < b.second;
    });
}

// Filters its own copy and keeps the scan order of what remains, which decides the cell that gets
// each key. A null list removes nothing.
Cells Without(Cells cells, const Cells* ignored) {
    if (ignored)
        std::erase_if(cells, [ignored](StageCell* cell) {
            return std::find(ignored->begin(), ignored->end(), cell) != ignored->end();
        });
    return cells;
}

/// The scanned cells of rows a .. b - 1 where the footprint is free, whose column `keep` takes.
template <class Keep>
Cells FootprintCandidates(const CoreGameController* battle, int minRow, int maxRow, int height, int width, Keep keep) {
    // A null board is not dereferenced below: Scan then returns no cells, so the predicate never
    // runs.
    const StageScript* board = StageScript::Of(battle);
    Cells cells = Scan(battle, minRow, maxRow);
    std::erase_if(cells, [&](StageCell* cell) {
        // `keep` sees the column of the cell itself, not the further columns of a wider footprint.
        // It is asked first, so the footprint is tested only for cells it accepts.
        return !keep(Column(cell)) ||
               !board->IsBoardEmpty(GridObject::BlockingLayers(), Column(cell), Row(cell), width, height);
    });
    return cells;
}

/// Step one of the GetEmptyCell family: from `minPreferredRow` up, as far as the footprint fits.
template <class Keep>
Cells UpperCandidates(const CoreGameController* battle, int minPreferredRow, int height, int width, Keep keep) {
    const StageScript* board = StageScript::Of(battle);
    if (!board) return {};
    // The end row is exclusive, so the top row stays clear: on 10 rows a footprint of height 2 is
    // tried up to row 7, where it fills rows 7 and 8 but not 9.
    return FootprintCandidates(battle, minPreferredRow, board->Rows - height, height, width, keep);
}

Cells BothSetsCandidates(const CoreGameController* battle, int minPreferredRow, int height, int width, const std::set<int>& excludeCols,
                         const std::set<int>& includeCols) {
    // A column has to pass both sets. An empty `includeCols` therefore admits no column at all; it
    // does not mean "no restriction".
    return UpperCandidates(battle, minPreferredRow, height, width, [&](int column) {
        return !excludeCols.count(column) && includeCols.count(column);
    });
}

std::string PositionText(const StageCell* cell) { return cell->BoardPosition().ToString(); }

}  // namespace

// ---- spawning ----

engine::GameObject* SpawnParticleSystemInCoreGame(const CoreGameController* battle, const std::string& path,
                                                  engine::Vec3 position, float autoDestroyTime,
                                                  std::function<void()> callbackAction, float scaleX, float scaleY,
                                                  engine::Transform* parent) {
    if (!parent) parent = BattleRoot(battle);
    if (!parent) {
        if (callbackAction) callbackAction();
        return nullptr;
    }
    // From here on the callback belongs to the spawned effect. It has been moved away, so this
    // function must not call it as well.
    return ZVTool::SpawnParticleSystem(path, position, autoDestroyTime, std::move(callbackAction), scaleX, scaleY,
                                       parent);
}

engine::GameObject* SpawnObjectInCoreGame(const CoreGameController* battle, const std::string& path,
                                          engine::Vec3 position, float scaleX, float scaleY, float scaleZ,
                                          engine::Transform* parent) {
    if (!parent) parent = BattleRoot(battle);
    if (!parent) return nullptr;
    // Only a missing template is logged; a missing parent ends the call quietly.
    if (!engine::Templates::Contains(path)) {
        ZVDebug::LogError("SpawnObjectInCoreGame: the template \"" + path + "\" is null");
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(path, parent);
    if (!object) return nullptr;
    // Placed after it hangs under its parent, so the world position holds whatever offset the
    // parent has. The scale stays relative to the parent.
    object->transform().SetPosition(position);
    object->transform().SetRotation(0);
    object->transform().SetLocalScale({scaleX, scaleY, scaleZ});
    return object;
}

// ---- cell choice ----

StageCell* GetPowerUpSpawnCell(const CoreGameController* battle, int duration, int minPreferredRow, int maxPreferredRow,
                               const std::vector<StageCell*>* ignoreTheseCells) {
    const StageScript* board = StageScript::Of(battle);
    if (!board) return nullptr;
    // The lower bound must be settled first, because the upper one is derived from it. Duration 3
    // gives 2 and 6, so rows 2 to 5 are scanned; duration 9 is held at 3 and gives rows 3 to 6 on
    // a board tall enough.
    if (minPreferredRow < 0) minPreferredRow = std::clamp(duration - 1, 0, 3);
    if (maxPreferredRow < 0) maxPreferredRow = std::clamp(minPreferredRow + 4, 0, board->Rows - 1);
    // The three scans meet without overlapping: bounds 2 and 6 on 10 rows cover rows 2 to 5, then
    // 6 to 8, then 0 and 1. A later scan starts only when the earlier ones have no cell left after
    // the ignored ones are taken out.
    if (StageCell* cell = RandomCell(Without(Scan(battle, minPreferredRow, maxPreferredRow), ignoreTheseCells))) return cell;
    if (StageCell* cell = RandomCellOfLowestRow(Without(Scan(battle, maxPreferredRow, board->Rows - 1), ignoreTheseCells)))
        return cell;
    return RandomCellOfHighestRow(Without(Scan(battle, 0, minPreferredRow), ignoreTheseCells));
}

std::vector<StageCell*> GetPowerUpSpawnCells(const CoreGameController* battle, int duration, int preferredSpawnCount, int minPreferredRow,
                                             int maxPreferredRow) {
    const StageScript* board = StageScript::Of(battle);
    Cells chosen;
    if (!board) return chosen;
    // Caps the request at the free cells below the top row: 5 wanted with 3 free gives 3. A
    // negative count is raised to 0 before the cast, since size_t would turn it into a huge
    // number.
    const size_t wanted = std::min(Scan(battle, 0, board->Rows - 1).size(), size_t(std::max(preferredSpawnCount, 0)));
    while (chosen.size() < wanted) {
        // Nothing is put on the board during the loop, so the chosen cells still scan as free;
        // passing `chosen` is what keeps them distinct. Once the band is used up, later picks come
        // from above it and then from below.
        StageCell* cell = GetPowerUpSpawnCell(battle, duration, minPreferredRow, maxPreferredRow, &chosen);
        // A choice that finds nothing leaves `chosen` as it was, so without this exit the loop
        // would not end.
        if (!cell) break;
        chosen.push_back(cell);
    }
    return chosen;
}

StageCell* GetEmptyCell(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback) {
    const auto anyColumn = [](int) { return true; };
    if (StageCell* cell = RandomCell(UpperCandidates(battle, minPreferredRow, height, width, anyColumn))) return cell;
    // The second step ends just before `minPreferredRow`, so it tries only rows that the first
    // step did not cover.
    if (StageCell* cell = RandomCell(FootprintCandidates(battle, 0, minPreferredRow, height, width, anyColumn))) return cell;
    return fallback;
}

StageCell* GetEmptyCell(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback,
                        const std::set<int>& excludeCols) {
    const auto allowed = [&](int column) { return !excludeCols.count(column); };
    if (StageCell* cell = RandomCell(UpperCandidates(battle, minPreferredRow, height, width, allowed))) return cell;
    // The exclusion is a preference: this call drops it, so the result can lie in an excluded
    // column. A caller that needs the exclusion kept must check the cell it gets.
    return GetEmptyCell(battle, minPreferredRow, height, width, fallback);
}

StageCell* GetEmptyCell(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback,
                        const std::set<int>& excludeCols, const std::set<int>& includeCols) {
    if (StageCell* cell = RandomCell(BothSetsCandidates(battle, minPreferredRow, height, width, excludeCols, includeCols)))
        return cell;
    // The demands are relaxed one at a time: both sets, then the exclusion alone, then any column
    // from the preferred row up, then the rows below, then `fallback`.
    return GetEmptyCell(battle, minPreferredRow, height, width, fallback, excludeCols);
}

StageCell* GetEmptyCellInOpenColumn(const CoreGameController* battle, int minPreferredRow, int height, int width, StageCell* fallback,
                                    const std::set<int>& excludeCols, const std::set<int>& includeCols) {
    const Cells candidates = BothSetsCandidates(battle, minPreferredRow, height, width, excludeCols, includeCols);
    if (candidates.empty()) {
        ZVDebug::Log("xxxxxxxxx No cells found xxxxxxxx");
        return GetEmptyCell(battle, minPreferredRow, height, width, fallback, excludeCols);
    }
    // All candidates are sorted, not just the best one found, because the column test may reject
    // the leading cells and the walk then needs the next in line.
    auto ordered = Keyed(candidates);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return Row(a.first) != Row(b.first) ? Row(a.first) > Row(b.first) : a.second < b.second;
    });
    ZVDebug::Log("----------------------------------");
    for (const auto& [cell, key] : ordered) {
        if (Targeting::IsColumnOpenBelowCell(cell)) {
            ZVDebug::Log(ZVTool::Format("++ Column open below {0}", PositionText(cell)));
            return cell;
        }
        ZVDebug::Log(ZVTool::Format("-- Column not open below {0}", PositionText(cell)));
    }
    // Draws fresh keys for all candidates, so this path advances the generator twice per candidate
    // and may pick another cell than the first of `ordered`. The candidates are not empty here, so
    // there is a cell to log.
    StageCell* cell = RandomCellOfHighestRow(candidates);
    ZVDebug::Log(ZVTool::Format("==== No cells with open columns, using {0}", PositionText(cell)));
    return cell;
}

std::vector<StageCell*> GetEmptyCellList(const CoreGameController* battle, int minPreferredRow, int height, int width,
                                         const std::set<int>& excludeCols, const std::set<int>& includeCols) {
    // Draws no random number and has no fallback step; an empty list tells the caller that nothing
    // fits.
    return BothSetsCandidates(battle, minPreferredRow, height, width, excludeCols, includeCols);
}

// ---- projectile ----

void LaunchProjectile(const CoreGameController* battle, const std::string& path, engine::Vec3 startPosition,
                      engine::Vec3 endPosition, float launchTime, std::function<void()> endAction) {
    // The projectile stays until it lands, however long the flight, so the landing (and the
    // end action) always comes.
    engine::GameObject* projectile = SpawnParticleSystemInCoreGame(battle, path, startPosition, 0);
    // The spawn above was given no callback, so the end action has to be run here.
    if (!projectile) {
        if (endAction) endAction();
        return;
    }
    // The callbacks hold a handle and not the raw pointer, because the projectile hangs under the
    // battle root and can be gone before they run.
    const engine::Handle<engine::GameObject> flying(projectile);
    const float half = launchTime / 2;
    auto land = [flying, endAction = std::move(endAction)] {
        // The action runs before the projectile is looked up, since it may itself remove the
        // projectile; the handle then gives null and nothing is destroyed a second time.
        if (endAction) endAction();
        engine::GameObject* landed = flying.Get();
        if (!landed) return;
        if (auto* sprite = landed->GetComponentInChildren<engine::SpriteRenderer>()) sprite->SetEnabled(false);
        engine::Destroy(landed);
    };
    ZVTool::MoveToX(projectile, endPosition.x, launchTime, engine::Ease::Linear);
    ZVTool::MoveToZ(projectile, endPosition.z, launchTime, engine::Ease::Linear);
    // The landing hangs on the height alone, which takes two moves of half the time each. With a
    // launch time of 0.8 s the first ends at 0.4 s; the second starts at the end height already
    // and serves as the wait until 0.8 s, when x and z arrive too.
    ZVTool::MoveToY(projectile, endPosition.y, half, engine::Ease::OutCubic, {},
                    [flying, endY = endPosition.y, half, land = std::move(land)] {
                        // A projectile gone with its battle does not land.
                        if (engine::GameObject* object = flying.Get())
                            ZVTool::MoveToY(object, endY, half, engine::Ease::InCubic, {}, land);
                    });
}

// ---- targets ----

Effect* AddStatusEffectToTarget(ITarget* target, const std::shared_ptr<Source>& source, int duration,
                                EffectType effectType, StatusEffectOptions options, EffectParameters parameters) {
    // The cast gives null for a null target as well, so such a target passes both tests and ends
    // in the error below. `parameters` is moved only in the branch that returns.
    if (auto* hero = dynamic_cast<HeroScript*>(target))
        return hero->StatusEffects().AddStatusEffect(source, duration, effectType, options, std::move(parameters));
    if (auto* enemy = dynamic_cast<EnemyScript*>(target))
        return enemy->StatusEffects().AddStatusEffect(source, duration, effectType, options, std::move(parameters));
    // The name is looked for by casting across to engine::Object. The log tells a missing target
    // ("null") from one that is no engine object ("(no object)").
    const auto* object = dynamic_cast<const engine::Object*>(target);
    ZVDebug::LogError(ZVTool::Format("ITarget {0} does not support adding status effects.",
                                     object ? object->Name() : std::string(target ? "(no object)" : "null")));
    return nullptr;
}

engine::Vec3 GetTargetCenterPosition(ITarget* target) {
    if (const auto* enemy = dynamic_cast<const EnemyScript*>(target)) return enemy->EnemyViewCenter();
    return target ? target->Position() : engine::Vec3{};
}

}  // namespace CoreGameUtilities
