/*
 * Turns a boss's state and the board's contents into a spawn. Init reads the counts and weight
 * tables and collects the base info of the kinds they name in one dictionary, which the later
 * creation steps look ids up in. Activate counts the board, picks minions, crates or nothing, and
 * for the first two passes a completion callback down through creation to SpawnCountWithMove. That
 * callback ends in Complete, which frees the ability for another turn and releases the battle. The
 * derived classes change single steps through virtual hooks, and two of them keep running counts
 * from the battle's spawn and destroy events.
 */
#include "src/battle/abilities/BossPostMoveAbilities.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/SpawnComponents.h"
#include "src/battle/abilities/SpawnerBossAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr std::string_view kNonEssentialTag = "NonEssential";
constexpr std::string_view kInfoPrefix = "ENEMY_ABILITY_INFO_";

bool Occupied(const StageCell& cell) { return cell.GetAnyGridObject(GridObject::BlockingLayers()) != nullptr; }

/// A uniformly drawn index of `cells`.
size_t PickIndex(const std::vector<StageCell*>& cells) {
    // The list must not be empty; both spawn loops test that before each draw.
    return size_t(engine::Engine::Current().gameplayRandom().Range(0, int(cells.size())));
}

}  // namespace

// ---- common ---------------------------------------------------------------------------------

std::string BossPostMoveAbility::ReadDefaultSpawningEnemy() const { return std::string(EnemyUtils::EmptySpawnId); }

void BossPostMoveAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    // Null for an owner that is not a boss, which later makes CanActivate refuse and Activate
    // return early.
    bossOwner = dynamic_cast<BossEnemyScript*>(owner);
    randomSpawnCount = GetValueOrDefault(Tags::RandomSpawnCount, 0);
    onActionSpawnCount = GetValueOrDefault(Tags::OnActionSpawnCount, 0);
    enragedSpawnCount = GetValueOrDefault(Tags::EnragedSpawnCount, 0);
    randomSpawnMult = GetValueOrDefault(Tags::RandomSpawnMult, 0.0f);
    onActionSpawnMult = GetValueOrDefault(Tags::OnActionSpawnMult, 0.0f);
    enragedSpawnMult = GetValueOrDefault(Tags::EnragedSpawnMult, 0.0f);
    spawnHealthPerTurn = GetValueOrDefault(Tags::SpawnHealthPerTurn, 0.0f);
    spawnMinRow = GetValueOrDefault(Tags::SpawnMinRow, 0);
    // This virtual call reaches a derived override before the derived Init has read its own
    // fields, so an override may use the parameters but not those fields.
    defaultSpawningEnemy = ReadDefaultSpawningEnemy();

    // Cleared so that a second Init does not keep kinds from the first. The fallback kind is
    // entered separately because no table needs to name it, yet a draw can still return it.
    spawnedEnemyBaseInfo.clear();
    EnemyUtils::AddBaseInfoIfNotExists(spawnedEnemyBaseInfo, defaultSpawningEnemy);
    const auto enemies = ZVTool::GetValueOrDefault(Tags::SpawnedEnemies, Parameters, engine::Dictionary());
    const auto crates = ZVTool::GetValueOrDefault(Tags::SpawnedCrates, Parameters, engine::Dictionary());
    // Each call returns one state's weights and adds the kinds it meets to the shared
    // spawnedEnemyBaseInfo.
    auto table = [&](std::string_view key) {
        return EnemyUtils::GenerateUpdatedEnemyWeightsAndBaseInfo(
            spawnedEnemyBaseInfo, ZVTool::GetValueOrDefault(key, enemies, engine::Dictionary()));
    };
    spawnedRandomEnemies = table(Tags::Random);
    spawnedOnActionEnemies = table(Tags::OnAction);
    spawnedEnragedEnemies = table(Tags::Enraged);
    spawnedCrates = EnemyUtils::GenerateEnemyBaseInfoWithCount(
        spawnedEnemyBaseInfo, ZVTool::GetValueOrDefault(Tags::Base, crates, engine::Dictionary()));

    const CoreGameController* battle = BattleLink::Of(*this);
    const engine::Rect bounds = battle ? battle->State().CurrentStageBounds : engine::Rect{};
    // The middle of the stage, raised by 2: bounds at (0, 0) of width 8 and height 10 give (4, 7,
    // 0).
    fireworkPosition = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2 + FIREWORK_RAISE, 0};
    const engine::Camera* main = engine::Camera::Main();
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    // The text is placed for the HUD camera and the firework for the main one; if either camera is
    // absent, both use the same point.
    textPosition = main && hud ? ZVTool::ConvertCameraPosition(fireworkPosition, *main, *hud) : fireworkPosition;
    lastActivationTurn_ = 0;
}

// The turn is recorded in BeginActivation, so an Activate that decides to do nothing does not use
// the turn up. As Init sets the recorded turn to 0, the ability stays refused while the boss's
// TurnCount is 0.
bool BossPostMoveAbility::CanActivate() {
    return bossOwner && !IsActivated && bossOwner->TurnCount != lastActivationTurn_ && EnemyAbility::CanActivate();
}

// Enraged takes precedence over having acted. With base 2 and the boss at half HP, a mult of 5
// adds 2.5 rounded to 2, and a mult of 3 adds 1.5 rounded to 2, so both give 4.
int BossPostMoveAbility::GetSpawnCount() const {
    if (!bossOwner) return 0;
    int base = randomSpawnCount;
    float mult = randomSpawnMult;
    if (bossOwner->IsEnraged) {
        base = enragedSpawnCount;
        mult = enragedSpawnMult;
    } else if (bossOwner->HasUsedAction) {
        base = onActionSpawnCount;
        mult = onActionSpawnMult;
    }
    // The clamp keeps HP above full from pulling the count under the base.
    const float lost = std::clamp(1 - bossOwner->PercentHP(), 0.0f, 1.0f);
    // The default rounding mode takes an exact half to the even neighbour.
    return base + int(std::nearbyint(mult * lost));
}

// The states are tested in the same order as in GetSpawnCount; the two must stay in step, or a
// count would be filled from another state's table.
const EnemyUtils::WeightTable& BossPostMoveAbility::GetEnemyDict() const {
    if (bossOwner && bossOwner->IsEnraged) return spawnedEnragedEnemies;
    if (bossOwner && bossOwner->HasUsedAction) return spawnedOnActionEnemies;
    return spawnedRandomEnemies;
}

bool BossPostMoveAbility::CountsOnBoard(const GridObject& object) const {
    // The boss stands on the board itself, so counting it would keep the board from ever being
    // clear.
    if (&object == Owner || GridObject::IsGroundLayer(object.Layer())) return false;
    if (dynamic_cast<const PowerUpScript*>(&object)) return false;
    const auto* enemy = dynamic_cast<const EnemyScript*>(&object);
    // Objects that are not enemies count too, once ground and power-ups have been ruled out above.
    return !enemy || !enemy->Tags().contains(kNonEssentialTag);
}

void BossPostMoveAbility::BeginActivation() {
    CallActivateDelegate();
    // Held in a member until Complete; without an owner it stays empty, which Complete tests for.
    wait = Owner ? std::function<void()>(Owner->Wait()) : std::function<void()>();
    IsActivated = true;
    if (bossOwner) lastActivationTurn_ = bossOwner->TurnCount;
}

void BossPostMoveAbility::Activate() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!bossOwner || !battle) return;
    // Runs before the choice below, so the caster group's cooldown goes down even on a turn that
    // ends up spawning nothing.
    OnActivationStart();
    int counted = 0;
    for (const GridObject* object : battle->GetAllGridObjectsInOrder())
        if (object && CountsOnBoard(*object)) ++counted;
    const int count = GetSpawnCount();
    const engine::Handle<BossPostMoveAbility> self(this);
    auto complete = [self] {
        if (BossPostMoveAbility* ability = self.Get()) ability->Complete();
    };
    // A boss that is enraged or has not acted comes here even with a count of 0: nothing is
    // created, but the ability still activates and completes. A calm boss that has acted needs
    // both a count and something on the board; with a count of 3 and a clear board it drops crates
    // instead.
    if (bossOwner->IsEnraged || !bossOwner->HasUsedAction || (count > 0 && counted > 0)) {
        BeginActivation();
        PostMoveSpawn(count, complete);
    } else if (counted == 0) {
        BeginActivation();
        SpawnCrates(complete);
    }
    // Otherwise the boss acted, is calm, and others still stand: nothing happens this turn.
}

void BossPostMoveAbility::Complete() {
    EnemyAbility::Complete();
    IsActivated = false;
    // The member is emptied before the handle is called, so a Complete reached again from inside
    // the release finds nothing to release twice.
    if (auto release = std::exchange(wait, {})) release();
}

void BossPostMoveAbility::PostMoveSpawn(int spawnCount, std::function<void()> onComplete) {
    // The draw gets an empty callback because the drop carries the completion; giving it to both
    // would complete the ability twice.
    SpawnCountWithMove(SpawnRandomEnemyCount(spawnCount, {}), std::move(onComplete));
}

std::vector<EnemyScript*> BossPostMoveAbility::SpawnRandomEnemyCount(int spawnCount,
                                                                     const std::function<void()>& onComplete) {
    // Holds the minions of the latest call only, and is emptied even when that call creates none.
    spawnedEnemies.clear();
    std::vector<EnemyScript*> created;
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (stage && Owner && spawnCount > 0) {
        std::vector<StageCell*> candidates =
            stage->GetEmptyCells(GridObject::BlockingLayers(), spawnMinRow, SpawnTopRow(), 0, -1);
        // With 0.05 per turn, a boss on turn 10 gives 1 + 0.5 = 1.5 times the HP; on turn 0 the
        // factor is 1 and no bonus is added.
        const float hp = 1 + spawnHealthPerTurn * float(Owner->TurnCount);
        // Counts attempts, not minions: each continue below uses one up, so fewer than spawnCount
        // may appear.
        for (int attempt = 0; attempt < spawnCount && !candidates.empty(); ++attempt) {
            const size_t index = PickIndex(candidates);
            StageCell* cell = candidates[index];
            // The candidates were listed once before the loop, so a cell is tested again in case
            // an earlier creation has filled it since.
            if (Occupied(*cell)) continue;
            // The filter comes after the weighted draw, so a refused kind's share of the weight
            // goes to the fallback and not to the other kinds.
            const std::string id = FilterDrawnId(EnemyUtils::WeightedRandomChoice(GetEnemyDict(), defaultSpawningEnemy));
            // The empty id stands for no spawn; the cell stays available for the next attempt.
            if (id == EnemyUtils::EmptySpawnId) continue;
            const auto info = spawnedEnemyBaseInfo.find(id);
            if (info == spawnedEnemyBaseInfo.end()) {
                ZVDebug::LogError(id + " was not in enemyBaseInfo");
                continue;
            }
            // Removed before the creation, so the cell is not drawn again even if CreateEnemy
            // returns null.
            candidates.erase(candidates.begin() + std::ptrdiff_t(index));
            EnemyScript* enemy = battle->CreateEnemy(cell->BoardPosition(), info->second, Owner->Level(), false,
                                                     nullptr, nullptr, MAX_SPAWN_WAIT);
            if (!enemy) continue;
            OnMinionCreated(*enemy);
            if (hp > 1) enemy->AddBonus(BonusType::HPMult, hp);
            spawnedEnemies.emplace_back(enemy);
            created.push_back(enemy);
        }
    }
    if (onComplete) onComplete();
    return created;
}

void BossPostMoveAbility::SpawnCrates(std::function<void()> onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    std::vector<EnemyScript*> crates;
    if (stage && Owner) {
        // The top row is a fixed -1 rather than SpawnTopRow(), so the caster group's upper row
        // limits its minions but not its crates. Crates also get no HP bonus and are not entered
        // in spawnedEnemies.
        std::vector<StageCell*> candidates = stage->GetEmptyCells(GridObject::BlockingLayers(), spawnMinRow, -1, 0, -1);
        for (const auto& [id, count] : spawnedCrates) {
            if (candidates.empty()) break;
            const auto info = spawnedEnemyBaseInfo.find(id);
            // The count is compared as a float, so a fractional one rounds up: 2.5 allows attempts
            // 0, 1 and 2.
            for (int attempt = 0; float(attempt) < count && !candidates.empty(); ++attempt) {
                const size_t index = PickIndex(candidates);
                StageCell* cell = candidates[index];
                if (Occupied(*cell)) continue;
                // The model logged an unknown crate kind when the table was read.
                if (info == spawnedEnemyBaseInfo.end()) continue;
                candidates.erase(candidates.begin() + std::ptrdiff_t(index));
                if (EnemyScript* crate = battle->CreateEnemy(cell->BoardPosition(), info->second, Owner->Level(),
                                                             false, nullptr, nullptr, MAX_SPAWN_WAIT))
                    crates.push_back(crate);
            }
        }
    }
    if (!crates.empty())
        SkillUtils::SpawnFireworks(LocalizationModel::GetLocalizedString(BonusEarnedText), textPosition,
                                   fireworkPosition);
    SpawnCountWithMove(crates, std::move(onComplete));
}

void BossPostMoveAbility::SpawnCountWithMove(const std::vector<EnemyScript*>& enemies,
                                             std::function<void()> onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    // The callback must run here as well: it leads to Complete, and without it IsActivated would
    // stay true and the battle would stay held.
    if (enemies.empty() || !battle || !Owner) {
        if (onComplete) onComplete();
        return;
    }
    SpawnDrop drop;
    for (EnemyScript* enemy : enemies) drop.enemies.emplace_back(enemy);
    drop.wait = Owner->Wait();
    drop.onComplete = std::move(onComplete);
    drop.fallHeight = DROP_HEIGHT;
    drop.fallDuration = DROP_DURATION;
    drop.Start(*battle);
}

std::vector<AbilityDisplayInfo> BossPostMoveAbility::GetAbilityDisplayInfos() const { return {}; }

namespace {

/// The row of the HP growth: {0} the growth so far, {1} the growth per turn.
AbilityDisplayInfo HealthGrowthRow(const BossPostMoveAbility& ability, const std::string& id, float cooldown) {
    // Shows the growth alone, without the 1 that SpawnRandomEnemyCount adds: 0.05 per turn on turn
    // 10 is passed on as 0.5.
    const float turns = ability.Owner ? float(ability.Owner->TurnCount) : 0;
    return AbilityDisplayInfo::Make(
        std::string(BossPostMoveAbility::DisplayIcon),
        LocalizationModel::GetFormattedString(
            id, EnemyAbility::FormatSkillValueAsPercentageForDisplay(ability.spawnHealthPerTurn * turns, true, 10),
            EnemyAbility::FormatSkillValueAsPercentageForDisplay(ability.spawnHealthPerTurn, true, 10)),
        false, cooldown);
}

}  // namespace

// ---- caster group ---------------------------------------------------------------------------

std::string BossCasterPostMoveAbility::ReadDefaultSpawningEnemy() const {
    return GetValueOrDefault(CasterTags::DefaultEnemy, std::string(EnemyUtils::EmptySpawnId));
}

void BossCasterPostMoveAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    BossPostMoveAbility::Init(owner, parameters);
    spawnMaxRow = GetValueOrDefault(CasterTags::SpawnMaxRow, 0);
    limitEnemyID = GetValueOrDefault(CasterTags::LimitEnemyID, std::string(EnemyUtils::EmptySpawnId));
    limitEnemyCount = GetValueOrDefault(CasterTags::LimitEnemyCount, 0);
    limitEnemyCooldown = GetValueOrDefault(CasterTags::LimitEnemyCooldown, 0);
    limitEnemySpawnedCount = 0;
    currLimitEnemyCooldown = 0;
    // The old subscriptions go first, so an Init that returns early below leaves no listener
    // behind. The listeners capture this directly, which relies on the subscriptions being members
    // that end with the ability.
    spawned_ = {};
    destroyed_ = {};
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || !bossOwner) return;
    spawned_ = battle->Events().OnEnemySpawned.Subscribe([this](EnemyScript* enemy) {
        if (!IsLimited(enemy)) return;
        // Any spawn of the limited kind in the battle restarts this, not just one made here. With
        // a cooldown of 2, the next Activate lowers it to 1 and still refuses the kind, and the
        // one after lowers it to 0 and lets it through. It may then run below 0, which the filter
        // treats like 0.
        currLimitEnemyCooldown = limitEnemyCooldown;
        ++limitEnemySpawnedCount;
    });
    destroyed_ = battle->Events().OnEnemyDestroyed.Subscribe(
        [this](EnemyScript* enemy, const CoreGameController::SourcePtr&) {
            if (IsLimited(enemy)) --limitEnemySpawnedCount;
        });
}

bool BossCasterPostMoveAbility::IsLimited(const EnemyScript* enemy) const {
    return enemy && enemy->EnemyBaseInfo().ID() == limitEnemyID;
}

std::string BossCasterPostMoveAbility::FilterDrawnId(const std::string& id) const {
    // The count limit is inclusive: with a limit of 2, a third is refused while two are counted. A
    // limit left at its default of 0 refuses the kind even when none is counted.
    if (id == limitEnemyID && (limitEnemySpawnedCount >= limitEnemyCount || currLimitEnemyCooldown > 0))
        return defaultSpawningEnemy;
    return id;
}

void BossCasterPostMoveAbility::OnMinionCreated(EnemyScript& enemy) {
    // Other kinds fail the cast and are left as created.
    if (auto* ballista = dynamic_cast<MultiBallistaEnemyScript*>(&enemy)) ballista->ActivateTargeting();
}

std::vector<AbilityDisplayInfo> BossCasterPostMoveAbility::GetAbilityDisplayInfos() const {
    const std::string id = std::string(kInfoPrefix) + GetClassName();
    // The count is worked out for the boss's state at the time of display, so the row changes as
    // the boss loses HP, acts or becomes enraged.
    std::vector<AbilityDisplayInfo> rows{AbilityDisplayInfo::Make(
        std::string(DisplayIcon),
        LocalizationModel::GetFormattedString(id + "1", WrapColorTags(std::to_string(GetSpawnCount()))), false,
        float(Cooldown))};
    if (spawnHealthPerTurn > 0) rows.push_back(HealthGrowthRow(*this, id + "2", float(Cooldown)));
    return rows;
}

// ---- spawner boss ---------------------------------------------------------------------------

bool SpawnerBossPostMoveAbility::CountsOnBoard(const GridObject& object) const {
    // If the only other pieces stand on the ring, Activate counts 0, and a calm boss that has
    // acted drops crates.
    if (!BossPostMoveAbility::CountsOnBoard(object)) return false;
    const StageCell* cell = object.ParentCell();
    // Without a cell or a stage the ring cannot be compared, so the object counts as standing on
    // the board.
    if (!cell || !Owner || !Owner->currentStage) return true;
    const std::vector<StageCell*> ring = SpawnerBossRing::Around(*Owner->currentStage, Owner->BoardPosition(),
                                                                 Owner->Width(), Owner->Height());
    return std::find(ring.begin(), ring.end(), cell) == ring.end();
}

std::vector<AbilityDisplayInfo> SpawnerBossPostMoveAbility::GetAbilityDisplayInfos() const {
    // The growth is the only row here, so its text id has no number at the end, and without growth
    // there is nothing to show.
    if (spawnHealthPerTurn <= 0) return {};
    return {HealthGrowthRow(*this, std::string(kInfoPrefix) + GetClassName(), float(Cooldown))};
}

// ---- charging bull --------------------------------------------------------------------------

void ChargingBullBossPostMoveAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    BossPostMoveAbility::Init(owner, parameters);
    bullKnightCount = 0;
    spawned_ = {};
    destroyed_ = {};
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || !bossOwner) return;
    auto isBullKnight = [](const EnemyScript* enemy) {
        // Compares the base type, where the caster group compares the full ID, so different IDs
        // sharing this base type are counted together.
        return enemy && enemy->EnemyBaseInfo().BaseType() == BullKnightBaseType;
    };
    spawned_ = battle->Events().OnEnemySpawned.Subscribe([this, isBullKnight](EnemyScript* enemy) {
        if (isBullKnight(enemy)) ++bullKnightCount;
    });
    destroyed_ = battle->Events().OnEnemyDestroyed.Subscribe(
        [this, isBullKnight](EnemyScript* enemy, const CoreGameController::SourcePtr&) {
            if (isBullKnight(enemy)) --bullKnightCount;
        });
}

void ChargingBullBossPostMoveAbility::PostMoveSpawn(int spawnCount, std::function<void()> onComplete) {
    // The delay is fixed now from the knights counted so far; a knight arriving or dying during
    // the wait does not change it.
    const double delay = bullKnightCount >= 1 ? double(ServerVarsModel::EnemyAttackWaitMax) : 0;
    const engine::Handle<ChargingBullBossPostMoveAbility> self(this);
    // spawnCount was worked out in Activate, but the draw table is chosen when this runs, so a
    // boss enraged during the wait draws from the enraged table with the earlier count.
    ZVTool::ScheduleCallback(delay, [self, spawnCount, onComplete = std::move(onComplete)] {
        ChargingBullBossPostMoveAbility* ability = self.Get();
        if (!ability) {
            // The caller's callback still runs when the ability is gone; the one from Activate
            // tests its own handle and then does nothing.
            if (onComplete) onComplete();
            return;
        }
        ability->SpawnCountWithMove(ability->SpawnRandomEnemyCount(spawnCount, {}), onComplete);
    });
}

std::vector<AbilityDisplayInfo> ChargingBullBossPostMoveAbility::GetAbilityDisplayInfos() const {
    const std::string id = std::string(kInfoPrefix) + GetClassName();
    std::vector<AbilityDisplayInfo> rows{AbilityDisplayInfo::Make(
        std::string(DisplayIcon),
        LocalizationModel::GetFormattedString(id + "1", FormatSkillValueForDisplay(float(GetSpawnCount()), true)),
        false, 0)};
    // Unlike the caster group's rows, both rows here pass 0 as the cooldown.
    if (spawnHealthPerTurn > 0) rows.push_back(HealthGrowthRow(*this, id + "2", 0));
    return rows;
}
