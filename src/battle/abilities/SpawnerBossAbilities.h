#pragma once
// The spawner boss's action and entrance, and the ring of cells around its footprint.
//
// The action is a leap: the boss leaves its cells, jumps to a random anchor of the upper board
// (rows "MinJumpRowNum" to the row below the top that the footprint allows, a column of
// margin on each side, never next to another boss; its own place when none is left), and on
// landing hits every living hero with its current damage. What stands where it lands and the
// first blocking object of each ring cell are killed or destroyed (bosses are spared) with the
// ability's source, so no hero is credited with those kills. 0.3 s later it fills the ring:
// ring cell i draws from list i mod n of "SpawnedEnemies"/"Surrounding" ("SurroundingEnraged"
// once the boss is enraged; a single "PawnWoodSquare" list without any), "None" leaving the
// cell empty, each new enemy with an HPMult bonus of 1 + "SpawnHealthPerTurn" x the boss's
// turn count when that exceeds 1. The boss holds the enemy phase with a wait handle and shows
// no hit animation from the jump to the end, 0.2 s after the spawns.
//
// The entrance hides the boss for BOSS_ENTER_DELAY, plays its arrival and roar, shows the
// boss-fight banner and completes.

#include <vector>

#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/enemies/EnemyUtilities.h"

class BossEnemyScript;
class StageCell;
class StageScript;

/// Registers the spawner boss's abilities.
void RegisterSpawnerBossAbilityClasses();

namespace SpawnerBossRing {

/// The cells around a `width` x `height` footprint anchored (bottom-left) at `anchor`,
/// clockwise from the top-left corner: the row above left to right, the right column down,
/// the row below right to left, the left column up; cells off the board are left out. A full
/// ring has 2 (width + 2) + 2 height cells. O(ring).
std::vector<StageCell*> Around(const StageScript& stage, ::BoardPosition anchor, int width, int height);

}  // namespace SpawnerBossRing

class SpawnerBossActionAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "SpawnerBossActionAbility";
    static constexpr std::string_view SPAWN_PS = "ParticleSystem/Enemies/BossEffects/SpawnBolt";
    static constexpr std::string_view SPAWN_ENRAGED_PS = "ParticleSystem/Enemies/BossEffects/SpawnBoltEnraged";
    static constexpr std::string_view SPAWN_HIT_PS = "ParticleSystem/Enemies/BossEffects/SpawnerHit";
    static constexpr std::string_view DEFAULT_SPAWNING_ENEMY = "PawnWoodSquare";
    static constexpr float DEFAULT_SPAWNING_ENEMY_WEIGHT = 1;
    static constexpr float POST_JUMP_INITIAL_SPAWN_DELAY = 0.3f;
    static constexpr float POST_JUMP_INDIVIDUAL_SPAWN_DELAY = 0.2f;
    static constexpr float POST_JUMP_INDIVIDUAL_SCALE_DURATION = 0.2f;
    struct Tags {
        static constexpr std::string_view MinJumpRowNum = "MinJumpRowNum";
        static constexpr std::string_view SpawnHealthPerTurn = "SpawnHealthPerTurn";
        static constexpr std::string_view SpawnedEnemies = "SpawnedEnemies";
        static constexpr std::string_view Surrounding = "Surrounding";
        static constexpr std::string_view SurroundingEnraged = "SurroundingEnraged";
    };

    /// The attack base's, the keys, the ring's spawn lists and their kinds' data.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The leap (see the file comment); completes after the ring's spawns.
    void Activate() override;
    /// The short damage row and the leap's row with its cooldown.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The anchors the leap may land on: none when the board leaves no room.
    std::vector<::BoardPosition> JumpCandidates() const;
    /// The ring around the owner's present place (rebuilt).
    const std::vector<StageCell*>& GetSurroundingCells();
    /// The ring around `targetBoardPosition` (rebuilt).
    void PopulateSurroundingInformation(::BoardPosition targetBoardPosition);
    /// Crushes the landing place, sets the boss there, clears the ring and, 0.3 s later,
    /// fills it; `onComplete` 0.2 s after that, or at once when the boss died meanwhile.
    void KillAndSpawnEnemies(Action onComplete);
    /// Releases the owner's wait handle, allows hit animations again, completes.
    void AttackComplete();

    std::vector<EnemyUtils::WeightTable> spawnedSurroundingEnemies;
    std::vector<EnemyUtils::WeightTable> spawnedSurroundingEnragedEnemies;
    EnemyUtils::EnemyBaseInfoDict spawnedEnemyBaseInfo;
    std::vector<StageCell*> bossSurroundingCells;
    int minJumpRowNum = 0;
    float spawnHealthPerTurn = 0;
    ::BoardPosition jumpPosition;
    BossEnemyScript* bossOwner = nullptr;

private:
    void Leap();
    void Land();
    void FillRing(Action onComplete);

    std::function<void()> attackComplete;
};

/// The boss's arrival, bound to OnSpawn; reads the action's keys but shows no rows.
class SpawnerBossEnterAbility : public SpawnerBossActionAbility {
public:
    static constexpr std::string_view ClassName = "SpawnerBossEnterAbility";
    static constexpr float WAIT_RELEASE_DELAY = 1.05f;
    static constexpr float ROAR_DURATION = 2.6f;

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
    /// Off cooldown: an arrival knows no attack rows.
    bool CanActivate() override { return EnemyAbility::CanActivate(); }
    /// Hidden for BOSS_ENTER_DELAY, then "EnterStart", "EnterEnd", the roar and the banner.
    void Activate() override;

private:
    /// Shown again: "EnterStart", the landing, "EnterEnd", then Roar.
    void Arrive();
    /// The roar; the banner after BOSS_ROAR_DELAY, the wait released after
    /// WAIT_RELEASE_DELAY, "RoarToIdle" and the completion after ROAR_DURATION.
    void Roar();

    std::function<void()> wait;
};
