/*
 * Counts player turns or spent balls for three passives and then puts charges, water or a power-up
 * on the board. Each Init runs the base initialisation and fills a parameter dictionary that later
 * calls reuse; a turn start or a ball's expiry moves the counter and, at its limit, starts the
 * placement. The flood also remembers the water it made in a set, which the terrain-destroyed
 * event prunes and the next turn start walks. A charge's damage is worked out when it is placed,
 * not in Init.
 */
#include "src/battle/skills/passive/PassiveSkillBoardSchedules.h"

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyModel.h"

using BoardSpawnKit::ChargeKind;
using BoardSpawnKit::InitBadge;
using BoardSpawnKit::Pulse;

namespace {

constexpr float kMaxCreateWait = 5;

// A parameter missing from the dictionary is shown as a formatted 0.
std::string Plain(const engine::Dictionary& parameters, std::string_view key) {
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, 0.0f), true);
}

int EnemyLevel(const CoreGameController* battle) {
    const StageScript* board = battle ? battle->State().CurrentStage.Get() : nullptr;
    return board ? board->BaseLevel() : 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Sapper

void PassiveSkillSapper::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The turn handler subtracts before it tests, hence the extra 1. With cooldown 3 the count
    // starts at 4 and reaches 0 on turn 4; Throw then sets 3, so the next throws come on turns 7
    // and 10.
    currentCooldown = cooldown + 1;
    targetFilter = TargetFilter({"Enemy"}, {"ImmuneAll", "Intangible", "NonEssential"});
    enemyBaseInfo = ChargeKind(MINING_CHARGE_ENEMY_ID, HP_MULT);
    createdEnemyParameters.Set("AreaX", AREA_X);
    createdEnemyParameters.Set("AreaY", AREA_Y);
    createdEnemyParameters.Set("Duration", DURATION);
    createdEnemyParameters.Set("SkipSpawnAbility", true);
    InitBadge(owner, SkillID);
}

void PassiveSkillSapper::OnTurnStartPlayer() {
    // Leaving before the subtraction is what pauses the countdown: a turn begun while the owner is
    // disabled does not count.
    if (!IsPassiveActive()) return;
    // The test uses the unclamped value while the stored one stops at 0. With cooldown 0, Throw
    // stores 0, the next turn gives -1 and the skill throws again.
    const int left = currentCooldown - 1;
    currentCooldown = std::max(left, 0);
    if (left > 0) return;
    Throw();
}

// Restarts the countdown whatever came of the throw, so a turn without a free cell uses up the
// attempt.
void PassiveSkillSapper::Throw() {
    Pulse(Owner);
    BoardSpawnKit::ThrowMiningCharges(*this, spawnObjectExplosive, targetFilter, enemyBaseInfo.get(),
                                      createdEnemyParameters, noCell_);
    currentCooldown = cooldown;
}

std::string PassiveSkillSapper::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                       const HeroData* heroData, const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillSapper", Plain(parameters, "Cooldown"),
                                                 Plain(parameters, "SpawnObjectExplosive"),
                                                 SkillUtils::GetFormattedSkillDamage(parameters, heroData, heroScript));
}

// ---------------------------------------------------------------------------------------
// Torrential terrain

void PassiveSkillTorrentialTerrain::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The correction has to come before maxRow and maxColumn are derived from the area.
    if (areaX < 1 || areaY < 1) {
        ZVDebug::LogError(SkillID + ": AreaX and AreaY must be at least 1; the flood uses 1 for a smaller value");
        areaX = std::max(areaX, 1);
        areaY = std::max(areaY, 1);
    }
    currentCooldown = initialCooldown + 1;
    StageScript* board = CoreGameInstance ? CoreGameInstance->State().CurrentStage.Get() : nullptr;
    currentStage_ = engine::Handle<StageScript>(board);
    // The highest row and column from which the whole rectangle still fits: 7 columns and areaX 3
    // give maxColumn 4. Both are negative without a board.
    maxRow = (board ? board->Rows : 0) - areaY;
    maxColumn = (board ? board->Columns : 0) - areaX;
    skillParameters.Set("Duration", duration);
    InitBadge(owner, SkillID);
    enemyBaseInfo = ChargeKind(DEPTH_CHARGE_ENEMY_ID, HP_MULT);
    createdEnemyParameters.Set("BaseDamageMult", baseDamageMult);
    createdEnemyParameters.Set("DamageMult", damageMult);
    createdEnemyParameters.Set("Duration", -1);
    createdEnemyParameters.Set("SpawnObjectExplosive", spawnObjectExplosive);
    createdEnemyParameters.Set("AreaX", AREA_X);
    createdEnemyParameters.Set("AreaY", AREA_Y);
    if (CoreGameInstance)
        terrainGone_ = CoreGameInstance->Events().OnTerrainDestroyedDelegate.Subscribe([this](TerrainScript* terrain) {
            // The set holds raw pointers, so a destroyed water has to leave it at once; otherwise
            // the next turn start would read a deleted object. Water that this skill did not make
            // is not in the set, and the erase does nothing.
            if (auto* water = dynamic_cast<WaterTerrainScript*>(terrain)) createdWaterTerrain.erase(water);
        });
    // Goes in force here rather than at the game's start; OnTurnStartPlayer does not count until
    // this has run.
    ApplyPassiveEffect();
}

void PassiveSkillTorrentialTerrain::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    terrainGone_.Reset();
}

void PassiveSkillTorrentialTerrain::OnTurnStartPlayer() {
    if (!IsPassiveActive()) return;
    // The old waters are served before a due flood lays new ones. Flood gives each new water its
    // own charge, so swapping the steps would try those cells twice in one turn.
    currentCooldown = std::max(currentCooldown - 1, 0);
    // A charge may end a water (and the set) as it lands: walk a copy.
    const std::vector<WaterTerrainScript*> waters(createdWaterTerrain.begin(), createdWaterTerrain.end());
    // The copy can hold pointers to waters that ended during this walk, so membership in the live
    // set is tested before Duration is read.
    for (WaterTerrainScript* water : waters)
        if (createdWaterTerrain.contains(water) && water->Duration() > 0) PlaceDepthCharge(*water);
    if (currentCooldown != 0) return;
    Flood();
    currentCooldown = cooldown;
}

void PassiveSkillTorrentialTerrain::Flood() {
    StageScript* board = currentStage_.Get();
    // An empty board would give std::clamp an upper bound of -1 below its lower bound of 0, which
    // is undefined behaviour.
    if (!board || board->Rows <= 0 || board->Columns <= 0) return;
    Pulse(Owner);
    const ::BoardPosition origin = BestPosition();
    for (int i = 0; i < areaX; ++i)
        for (int j = 0; j < areaY; ++j) {
            // Cells past the edge fold back onto it: with 7 columns, areaX 3 and origin column 6,
            // the columns are 6, 6 and 6.
            const int column = std::clamp(origin.Column() + i, 0, board->Columns - 1);
            const int row = std::clamp(origin.Row() + j, 0, board->Rows - 1);
            StageCell* cell = board->GetCell(column, row);
            WaterTerrainScript* water =
                cell ? GroundTerrainScript::TrySpawnGroundTerrain<WaterTerrainScript>(cell, Source, skillParameters)
                     : nullptr;
            if (!water) continue;
            createdWaterTerrain.insert(water);
            PlaceDepthCharge(*water);
        }
}

void PassiveSkillTorrentialTerrain::PlaceDepthCharge(WaterTerrainScript& water) {
    const StageScript* board = currentStage_.Get();
    const StageCell* cell = board ? board->GetCell(water.BoardPosition()) : nullptr;
    // A cell held by anything on a blocking layer gets no charge, and nothing is logged. While the
    // water lasts, the next turn start tries again.
    if (!cell || !enemyBaseInfo || !CoreGameInstance || !cell->IsEmpty(GridObject::BlockingLayers())) return;
    // Written anew for each charge, so one laid turns after the flood uses the damage worked out
    // from the owner at that moment.
    createdEnemyParameters.Set("Damage", GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner));
    CoreGameInstance->CreateEnemy(cell->BoardPosition(), *enemyBaseInfo, EnemyLevel(CoreGameInstance), false,
                                  &createdEnemyParameters, nullptr, kMaxCreateWait);
}

::BoardPosition PassiveSkillTorrentialTerrain::BestPosition() const {
    const StageScript* board = currentStage_.Get();
    if (!board || board->Rows <= 0 || board->Columns <= 0) return {};
    auto& random = engine::Engine::Current().gameplayRandom();
    // The random start is drawn before the scan and stands if no rectangle holds a countable
    // enemy. The clamps keep it on the board when the area is larger than the board.
    const int startColumn = std::clamp(random.Range(0, std::max(maxColumn, 0) + 1), 0, board->Columns - 1);
    const int startRow = std::clamp(maxRow > 0 ? random.Range(0, maxRow) : 0, 0, board->Rows - 1);
    ::BoardPosition best(board, startColumn, startRow);
    size_t bestCount = 0;
    const auto counts = [](EnemyScript* enemy) {
        return enemy && SkillUtils::IsTargetableEnemy(enemy) && !enemy->HasAnyTag({"Pawn", "NonEssential"});
    };
    for (int column = 0; column < board->Columns; ++column)
        for (int row = 0; row + 1 < board->Rows; ++row) {
            if (GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(board->GetCell(column, row))) continue;
            // A set, because a large enemy can appear in several cells and a clamped rectangle
            // visits an edge cell more than once; either would inflate a plain count.
            std::set<const EnemyScript*> enemies;
            for (int i = 0; i < areaX; ++i)
                for (int j = 0; j < areaY; ++j) {
                    const StageCell* cell = board->GetCell(std::clamp(column + i, 0, board->Columns - 1),
                                                           std::clamp(row + j, 0, board->Rows - 1));
                    // Cells already under water add nothing, so a rectangle that overlaps an
                    // earlier flood scores just the enemies on its dry cells.
                    if (!cell || GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(cell)) continue;
                    for (GridObject* object : cell->GetAllGridObjects())
                        if (auto* enemy = dynamic_cast<EnemyScript*>(object); counts(enemy))
                            enemies.insert(enemy);
                }
            // Strictly greater, so a tie keeps the earlier rectangle: scores of 2, 3 and 3 choose
            // the second. A score of 0 does not beat the starting 0.
            if (enemies.size() > bestCount) {
                bestCount = enemies.size();
                best = ::BoardPosition(board, column, row);
            }
        }
    return best;
}

std::string PassiveSkillTorrentialTerrain::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                  const HeroData* heroData,
                                                                  const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillTorrentialTerrain", Plain(parameters, "Cooldown"), Plain(parameters, "AreaX"),
        Plain(parameters, "AreaY"), Plain(parameters, "Duration"),
        SkillUtils::GetFormattedSkillDamage(parameters, heroData, heroScript));
}

// ---------------------------------------------------------------------------------------
// Recycle

void PassiveSkillRecycle::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    powerUpParams.Set("ExpiryTurnCount", duration);
    if (CoreGameInstance)
        ballExpired_ = CoreGameInstance->Events().OnBallExpired.Subscribe([this](BallScript* ball) { OnBallExpired(ball); });
    InitBadge(owner, SkillID);
}

void PassiveSkillRecycle::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    ballExpired_.Reset();
}

void PassiveSkillRecycle::OnBallExpired(const BallScript* ball) {
    // Once the battle's allowance is used up, expiries are no longer counted at all.
    if (powerUpsSpawned >= maxStacks) return;
    if (ball && ball->DestroyedByDurability) ++currentActivationCount;
    // The count above rises even while the owner is disabled. With activationCount 5, five balls
    // spent during a stun leave it at 5, and the first expiry after the stun produces the
    // power-up.
    if (!IsPassiveActive() || currentActivationCount < activationCount) return;
    ProducePowerUp();
    // Cleared whether or not a cell was found, and to 0 rather than by activationCount, so surplus
    // balls do not carry over.
    currentActivationCount = 0;
}

void PassiveSkillRecycle::ProducePowerUp() {
    StageCell* cell = courier_.FreeCell(CoreGameInstance, duration);
    if (!cell) {
        noCell_.Report(SkillID + ": no free cell for the power-up");
        return;
    }
    noCell_.Reset();
    // Counted when sent, not when it lands; otherwise expiries during the flight could start more
    // than maxStacks.
    ++powerUpsSpawned;
    Pulse(Owner);
    courier_.Send(*this, *cell, PowerUpId, powerUpParams, [](PowerUpScript* powerUp) {
        if (!powerUp) return;
        // Balls of the shot still flying may collect it from the next frame on.
        const engine::Handle<PowerUpScript> handle(powerUp);
        // The callback goes through the handle because the power-up may be gone by the time it
        // runs.
        ZVTool::ScheduleCallback(0, [handle] {
            if (PowerUpScript* made = handle.Get()) made->ActivateCollider();
        }, powerUp);
    });
}

std::string PassiveSkillRecycle::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                        const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillRecycle", Plain(parameters, "ActivationCount"),
                                                 Plain(parameters, "MaxStacks"));
}
