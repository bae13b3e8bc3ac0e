/*
 * Turns a spawner's parameters into enemies that fall onto free board cells. Init reads the
 * weighted kinds and works out the row and column band from the current board, so it has to run
 * before a spawn. A spawn then collects empty cells, draws a kind per attempt, has the battle
 * create the enemies at rest and passes their handles to a drop. The drop lifts them, tweens them
 * down and reports through two callbacks: completion when the falls begin, the wait when the
 * landings are counted or the deadline passes. The delayed variants put the attack's length in
 * front of the same spawn.
 */
#include "src/battle/abilities/SpawnComponents.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyModel.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr float kMaxSpawnWait = 5;
// Seconds between two looks at the landing count, so the wait can be released up to about this
// much after the last landing.
constexpr float kLandingPoll = 0.1f;
constexpr float kDropTrauma = 0.5f;

/// The delay every spawn waits before it looks for cells: the attack's length and a frame.
engine::Routine AfterAttackDuration(std::function<void()> next) {
    // Owners can disappear while this is suspended, so the callers pass a callback that holds
    // handles and checks them when it finally runs.
    co_await engine::WaitSeconds(ServerVarsModel::EnemyAttackDuration);
    co_await engine::WaitFrames();
    next();
}

// Takes the drop by value so that the suspended routine owns the handles and callbacks. The
// landing count is shared with the tween callbacks, because one of them may still fire after the
// deadline has ended this routine.
engine::Routine DropRoutine(SpawnDrop drop, float topY) {
    auto landed = std::make_shared<size_t>(0);
    const size_t total = drop.enemies.size();
    for (const engine::Handle<EnemyScript>& handle : drop.enemies) {
        EnemyScript* enemy = handle.Get();
        // An enemy that is already gone counts as landed; otherwise the count could not reach the
        // total and the wait would last until the deadline.
        if (!enemy) {
            ++*landed;
            continue;
        }
        engine::Vec3 at = enemy->transform().Position();
        // The enemy already stands at its resting height, which must be read before it is lifted.
        // With a top edge at 10 and a fall height of 2 it starts at 12 and falls back to this
        // value.
        const float restY = at.y;
        at.y = topY + drop.fallHeight;
        enemy->transform().SetPosition(at);
        const bool afterEnter = drop.landAfterEnter;
        ZVTool::MoveToY(&enemy->gameObject(), restY, drop.fallDuration, engine::Ease::InExpo, {},
                        [handle, landed, afterEnter] {
                            EnemyScript* falling = handle.Get();
                            if (!falling) {
                                ++*landed;
                                return;
                            }
                            // With the flag set, the count rises when the enter animation reports
                            // its end; without it, the count rises at touchdown and the animation
                            // plays on unwatched.
                            if (afterEnter)
                                falling->PlayEnterAnimation([landed] { ++*landed; });
                            else {
                                ++*landed;
                                falling->PlayEnterAnimation();
                            }
                        });
    }
    // The falls are set up but nobody has been waited for yet, so the using ability can finish
    // while the wait still holds the battle.
    if (drop.onComplete) drop.onComplete();
    // Bounds the wait in game time, so a landing callback that never comes cannot hold the battle
    // forever. A 0.5 s fall normally ends well before the 1.5 s are over.
    const double deadline = engine::Time::Current().GameTime() + SpawnEnemyComponent::LANDING_DEADLINE;
    while (*landed < total && engine::Time::Current().GameTime() < deadline)
        co_await engine::WaitSeconds(kLandingPoll);
    if (drop.wait) drop.wait();
    // One shake per drop, however many enemies fell, and also when the deadline ended the loop.
    if (MainCameraScript* camera = MainCameraScript::instance()) camera->ApplyCameraShakeTrauma(kDropTrauma, 1);
}

// Tests the same blocking layers as EmptyCells, so a cell picked from an earlier list can be
// checked again by the same rule.
bool Occupied(const StageCell& cell) { return cell.GetAnyGridObject(GridObject::BlockingLayers()) != nullptr; }

/// The empty cells of the half-open band; none for an empty band (a bound of 0 or below would
/// read as "to the edge").
std::vector<StageCell*> EmptyCells(const StageScript& stage, int rowLo, int rowHi, int colLo, int colHi) {
    // The zero tests matter when the lower bound is negative: rows -2 to 0 pass the first
    // comparison, yet the 0 must not reach GetEmptyCells.
    if (rowHi <= rowLo || colHi <= colLo || rowHi <= 0 || colHi <= 0) return {};
    return stage.GetEmptyCells(GridObject::BlockingLayers(), rowLo, rowHi, colLo, colHi);
}

}  // namespace

// ---- kind table -------------------------------------------------------------------------------

void SpawnKindTable::Read(const engine::Dictionary& parameters, std::string_view user) {
    // A missing section reads as an empty dictionary, so a spawner without a list ends up with
    // nothing to draw instead of failing here.
    const auto spawned = ZVTool::GetValueOrDefault(Tags::SpawnedEnemies, parameters, engine::Dictionary());
    const auto random = ZVTool::GetValueOrDefault(Tags::Random, spawned, engine::Dictionary());
    enemyParameters = ZVTool::GetValueOrDefault(Tags::Parameters, spawned, engine::Dictionary());
    baseInfo.clear();
    weights = EnemyUtils::GenerateUpdatedEnemyWeightsAndBaseInfo(baseInfo, random);
    // Unknown ids leave the draw (the model logged each), the running sums following.
    EnemyUtils::WeightTable known;
    // The table stores running sums, so each weight is the difference to the entry before. With A
    // 2, X 5, B 6 and X unknown, the weights are 2, 3 and 1, and the rebuilt table is A 2, B 3.
    // Dropping X without summing again would hand its share to B.
    float previous = 0, sum = 0;
    for (const auto& [id, running] : weights) {
        const float weight = running - previous;
        previous = running;
        // The empty id has no design data but stays in the table, since its weight is the chance
        // that an attempt spawns nothing.
        if (id != EnemyUtils::EmptySpawnId && !baseInfo.contains(id)) {
            ZVDebug::LogError(std::string(user) + ": unknown enemy id " + id + " in its spawn list; skipped");
            continue;
        }
        sum += weight;
        known.emplace_back(id, sum);
    }
    weights = std::move(known);
}

// Goes by list order, not by weight, and passes over entries without design data, such as the
// empty id. The pointer refers into baseInfo, so it must not be kept across another Read.
const EnemyBaseInfo* SpawnKindTable::First() const {
    for (const auto& [id, running] : weights)
        if (auto found = baseInfo.find(id); found != baseInfo.end()) return &found->second;
    return nullptr;
}

const EnemyBaseInfo* SpawnKindTable::Draw() const {
    // The empty id is also the fallback of the draw, so an empty table and a drawn blank both end
    // as null below.
    const std::string id = EnemyUtils::WeightedRandomChoice(weights, EnemyUtils::EmptySpawnId);
    auto found = baseInfo.find(id);
    return found == baseInfo.end() ? nullptr : &found->second;
}

// ---- drop -------------------------------------------------------------------------------------

void SpawnDrop::Start(CoreGameController& battle) {
    // Without enemies both callbacks still run, in the same order as in the routine, so neither
    // the ability nor the battle is left waiting. No camera shake follows.
    if (enemies.empty()) {
        if (onComplete) onComplete();
        if (wait) wait();
        return;
    }
    const engine::Rect bounds = battle.State().CurrentStageBounds;
    const float top = bounds.y + bounds.height;
    // Moves the contents into the routine: whoever still needs the handles has to copy them before
    // calling Start.
    battle.StartRoutine(DropRoutine(std::move(*this), top), std::string(CoreGameController::CoreGameRoutineTag));
}

// ---- enemy spawner ----------------------------------------------------------------------------

void SpawnEnemyComponent::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The base comes first because the reads below go through the ability's own Parameters and
    // Owner, not through the arguments.
    EnemyAbility::Init(owner, parameters);
    Settings read;
    read.SpawnCount = GetValueOrDefault(Tags::SpawnCount, 0);
    const int minRowOffset = GetValueOrDefault(Tags::MinRowOffset, 0);
    const int maxRowOffset = GetValueOrDefault(Tags::MaxRowOffset, 0);
    const int minColOffset = GetValueOrDefault(Tags::MinColOffset, 0);
    const int maxColOffset = GetValueOrDefault(Tags::MaxColOffset, 0);
    read.rangeDown = GetValueOrDefault(Tags::RangeDown, 0);
    read.rangeUp = GetValueOrDefault(Tags::RangeUp, 0);
    read.rangeLeft = GetValueOrDefault(Tags::RangeLeft, 0);
    read.rangeRight = GetValueOrDefault(Tags::RangeRight, 0);
    read.useExpandedSearch = GetValueOrDefault(Tags::UseExpandedSearch, false);
    read.spawnWhenDead = GetValueOrDefault(Tags::SpawnWhenDead, false);
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    read.minRow = minRowOffset;
    // The offset counts from the board's size: 9 rows and an offset of -1 give an exclusive bound
    // of 8, so row 7 is the highest. The max turns an inverted band into an empty one, which is
    // also the result without a stage and with zero offsets.
    read.maxRow = std::max(read.minRow, (stage ? stage->Rows : 0) + maxRowOffset);
    read.minCol = minColOffset;
    read.maxCol = std::max(read.minCol, (stage ? stage->Columns : 0) + maxColOffset);
    // Both ranges are signed offsets from the owner's column, so -1 to 1 spans three columns.
    read.ColumnSpan = read.rangeRight - read.rangeLeft + 1;
    read.kinds.Read(Parameters, Owner ? Owner->EnemyBaseInfo().ID() + " " + GetClassName() : GetClassName());
    settings = std::move(read);
}

void SpawnEnemyComponent::SpawnEnemiesWithDelay(std::function<void()> onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || !Owner) {
        if (onComplete) onComplete();
        return;
    }
    // What a spawner destroyed during the delay (a broken crate) still spawns with.
    struct Remembered {
        Settings settings;
        ::BoardPosition position;
        int level;
    };
    auto remembered = std::make_shared<Remembered>(Remembered{settings, Owner->BoardPosition(), Owner->Level()});
    // Handles rather than pointers, as both the spawner and the battle may be gone when the delay
    // ends.
    const engine::Handle<SpawnEnemyComponent> self(this);
    const engine::Handle<CoreGameController> link(battle);
    battle->StartRoutine(
        AfterAttackDuration([self, link, remembered, onComplete]() mutable {
            // A spawner that still exists uses its present state and position; the remembered copy
            // serves only when it is gone.
            if (SpawnEnemyComponent* component = self.Get()) {
                component->SpawnEnemies(std::move(onComplete));
                return;
            }
            CoreGameController* controller = link.Get();
            if (!controller || !remembered->settings.spawnWhenDead) {
                if (onComplete) onComplete();
                return;
            }
            // No component is left to keep the created handles, so the result is dropped, and the
            // battle's own wait covers the fall.
            Spawn(*controller, remembered->settings, remembered->position, remembered->level, controller->Wait(),
                  std::move(onComplete));
        }),
        std::string(CoreGameController::CoreGameRoutineTag));
}

void SpawnEnemyComponent::SpawnEnemies(std::function<void()> onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    // An owner can be dead yet still present, in which case only spawnWhenDead lets the spawn go
    // on.
    const bool alive = Owner && !Owner->IsDead && !Owner->IsDestroyRequested();
    if (!battle || !Owner || (!alive && !settings.spawnWhenDead)) {
        if (onComplete) onComplete();
        return;
    }
    // A living owner holds the turn; a dead one may be destroyed under the fall, so the battle does.
    std::function<void()> wait = alive ? Owner->Wait() : battle->Wait();
    spawnedEnemies = Spawn(*battle, settings, Owner->BoardPosition(), Owner->Level(), std::move(wait),
                           std::move(onComplete));
}

std::vector<engine::Handle<EnemyScript>> SpawnEnemyComponent::Spawn(CoreGameController& battle,
                                                                    const Settings& settings, ::BoardPosition at,
                                                                    int level, std::function<void()> wait,
                                                                    std::function<void()> onComplete) {
    SpawnDrop drop{.enemies = {}, .wait = std::move(wait), .onComplete = std::move(onComplete)};
    StageScript* stage = battle.State().CurrentStage.Get();
    // Cuts the owner's window with the band; the +1 turns the inclusive range into an exclusive
    // bound. An owner in row 5 with ranges -2 and 0 and a band of 0 to 8 gets rows 3, 4 and 5.
    const int rowLo = std::max(settings.minRow, at.Row() + settings.rangeDown);
    const int rowHi = std::min(at.Row() + settings.rangeUp + 1, settings.maxRow);
    const int colLo = std::max(settings.minCol, at.Column() + settings.rangeLeft);
    const int colHi = std::min(at.Column() + settings.rangeRight + 1, settings.maxCol);
    std::vector<StageCell*> candidates;
    if (stage) candidates = EmptyCells(*stage, rowLo, rowHi, colLo, colHi);
    // Climbs one row at a time from the window's upper end, in the same columns, and stops at the
    // first row with a free cell. Cells of further rows are not added, even if that row has fewer
    // than SpawnCount.
    for (int k = std::max(rowHi, rowLo); stage && candidates.empty() && settings.useExpandedSearch &&
                                         k < settings.maxRow;
         ++k)
        candidates = EmptyCells(*stage, k, k + 1, colLo, colHi);
    auto& random = engine::Engine::Current().gameplayRandom();
    // SpawnCount limits the attempts, not the enemies. An occupied cell or a blank draw uses up an
    // attempt and leaves the cell in the list, where a later attempt may pick it again.
    for (int attempt = 0; attempt < settings.SpawnCount && !candidates.empty(); ++attempt) {
        const size_t pick = size_t(random.Range(0, int(candidates.size())));
        StageCell* cell = candidates[pick];
        // The list dates from before the loop, and enemies created since then may have changed
        // what is free.
        if (Occupied(*cell)) continue;
        const EnemyBaseInfo* kind = settings.kinds.Draw();
        if (!kind) continue;
        const engine::Dictionary& parameters = settings.kinds.EnemyParameters();
        if (EnemyScript* enemy =
                battle.CreateEnemy(cell->BoardPosition(), *kind, level, false, &parameters, nullptr, kMaxSpawnWait))
            drop.enemies.emplace_back(enemy);
        // The cell leaves the list even when CreateEnemy returned null, so it is not tried twice.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
    // Copied before Start, which moves the drop's own list away.
    std::vector<engine::Handle<EnemyScript>> created = drop.enemies;
    drop.Start(battle);
    return created;
}

std::vector<EnemyScript*> SpawnEnemyComponent::SpawnedEnemies() const {
    std::vector<EnemyScript*> out;
    for (const auto& handle : spawnedEnemies)
        if (EnemyScript* enemy = handle.Get()) out.push_back(enemy);
    return out;
}

// ---- hero spawner -----------------------------------------------------------------------------

void SpawnHeroAbilityComponent::Init(HeroScript* owner, const engine::Dictionary& parameters) {
    Owner = owner;
    // The member's present value is the default, so a missing key leaves SpawnCount as it was.
    SpawnCount = ZVTool::GetValueOrDefault("SpawnCount", parameters, SpawnCount);
    const int minRowOffset = ZVTool::GetValueOrDefault("MinRowOffset", parameters, 0);
    const int maxRowOffset = ZVTool::GetValueOrDefault("MaxRowOffset", parameters, 0);
    const int minColOffset = ZVTool::GetValueOrDefault("MinColOffset", parameters, 0);
    const int maxColOffset = ZVTool::GetValueOrDefault("MaxColOffset", parameters, 0);
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    const int rows = stage ? stage->Rows : 0;
    const int columns = stage ? stage->Columns : 0;
    // The clamps let offsets narrow the band but not widen it. Nine rows with zero offsets give 1
    // to 8 exclusive, so rows 1 to 7. Without a stage the upper row is negative and EmptyCells
    // finds nothing.
    minRow = std::max(minRowOffset, 1);
    maxRow = rows + std::min(maxRowOffset, -1);
    minCol = std::max(minColOffset, 0);
    maxCol = columns + std::min(maxColOffset, 0);
    kinds.Read(parameters, "SpawnHeroAbilityComponent");
}

void SpawnHeroAbilityComponent::SpawnEnemiesWithDelay(std::function<void()> onComplete) {
    const engine::Handle<SpawnHeroAbilityComponent> self(this);
    // This delay is the component's own routine, unlike the enemy spawner's, which runs on the
    // battle and can outlive its spawner.
    StartRoutine(AfterAttackDuration([self, onComplete]() mutable {
        if (SpawnHeroAbilityComponent* component = self.Get()) component->SpawnEnemies(std::move(onComplete));
    }));
}

void SpawnHeroAbilityComponent::SpawnEnemies(std::function<void()> onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!stage || !Owner || Owner->IsDead()) {
        if (onComplete) onComplete();
        return;
    }
    std::vector<StageCell*> candidates = EmptyCells(*stage, minRow, maxRow, minCol, maxCol);
    if (candidates.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // Highest row first; a random key orders the cells of one row.
    auto& random = engine::Engine::Current().gameplayRandom();
    // Each cell gets its key once, before sorting; drawing inside the comparison would give
    // contradictory answers and break the sort. Rows 7, 5, 7 with keys 0.8, 0.1, 0.3 come out as 7
    // (0.3), 7 (0.8), 5 (0.1).
    std::vector<std::pair<StageCell*, float>> keyed;
    for (StageCell* cell : candidates) keyed.emplace_back(cell, random.Range(0.0f, 1.0f));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int rowA = a.first->BoardPosition().Row(), rowB = b.first->BoardPosition().Row();
        return rowA != rowB ? rowA > rowB : a.second < b.second;
    });
    spawnedEnemies.clear();
    // Each attempt has its own cell, so a blank draw leaves that cell empty and no lower one
    // replaces it. With a count of 3 and five cells, the last two are never looked at.
    for (int attempt = 0; attempt < SpawnCount && size_t(attempt) < keyed.size(); ++attempt) {
        StageCell* cell = keyed[size_t(attempt)].first;
        if (Occupied(*cell)) continue;
        const EnemyBaseInfo* kind = kinds.Draw();
        if (!kind) continue;
        const engine::Dictionary& parameters = kinds.EnemyParameters();
        if (EnemyScript* enemy = battle->CreateEnemy(cell->BoardPosition(), *kind, stage->BaseLevel(), false,
                                                     &parameters, nullptr, kMaxSpawnWait))
            spawnedEnemies.emplace_back(enemy);
    }
    // Reached for a count of 0, but also when the attempts met only blanks, occupied cells or
    // failed creations. No wait has been taken yet, so onComplete is all that is owed.
    if (spawnedEnemies.empty()) {
        ZVDebug::LogError(std::string(SpawnCountZero));
        if (onComplete) onComplete();
        return;
    }
    // Passes a copy of the handles, since the member list has to keep answering SpawnedEnemies.
    // The battle is held until the enter animations end, though still no longer than the landing
    // deadline.
    SpawnDrop{.enemies = spawnedEnemies, .wait = battle->Wait(), .onComplete = std::move(onComplete),
              .landAfterEnter = true}
        .Start(*battle);
}

std::vector<EnemyScript*> SpawnHeroAbilityComponent::SpawnedEnemies() const {
    std::vector<EnemyScript*> out;
    for (const auto& handle : spawnedEnemies)
        if (EnemyScript* enemy = handle.Get()) out.push_back(enemy);
    return out;
}

// The hero spawner is a plain component rather than an EnemyAbility, so it has no entry in this
// registry.
void RegisterSpawnComponentClasses() { EnemyAbility::RegisterClass<SpawnEnemyComponent>(); }
