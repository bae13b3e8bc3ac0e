#pragma once
// The pusher boss's entrance and its blow-and-summon ability. The blow pushes every object
// below the boss down its column toward the heroes (lower objects first, so they pile up),
// then the boss slides to another column and summons: minions from the table of its situation
// (enraged, after its blow, or at random), or bonus crates when the blow moved nothing that
// matters. Summoned objects fall in from above the board.
//
// Both abilities admit any row unless their design gives a "Range": the boss lives in the top
// rows, where the attack's row-zero default would never let it blow nor enter.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyUtilities.h"

class PusherBossEnemyScript;

/// Registers the pusher boss's ability classes.
void RegisterPusherBossAbilityClasses();
/// Registers the placeholder look of its blow (the run's registry).
void RegisterPusherBossTemplates();

class PusherBossPushAndSpawnAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "PusherBossPushAndSpawnAbility";
    static constexpr float PUSH_DURATION = 1.35f;
    static constexpr std::string_view DefaultSpawningEnemy = "PawnWoodSquare";
    static constexpr std::string_view blowPS = "ParticleSystem/Enemies/BossEffects/BossBlowPS";
    static constexpr float DROP_HEIGHT = 4;
    static constexpr float DROP_DURATION = 1;
    static constexpr float DROP_MAX_WAIT = 1.5f;
    static constexpr float DROP_POLL = 0.1f;

    /// The situation that picks the summon count and table.
    enum class Situation { Random, OnAction, Enraged };

    /// The blow's row, the summon row and (with health per turn) the bonus row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The keys, the tables (every named kind's data loaded) and the firework's places.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The blow: AttackStart, the push, and PUSH_DURATION later the boss's slide, whose
    /// summoning ends the activation.
    void Activate() override;

    /// After a move: AttackToIdle, then minions (enraged, or while something essential was
    /// pushed) or crates.
    void SpawnObjects(std::function<void()> onComplete);
    void SpawnEnemies(std::function<void()> onComplete);
    void SpawnCrates(std::function<void()> onComplete);
    /// count + mult x the missing health fraction, rounded half to even, in the situation.
    int GetSpawnCount() const;
    Situation CurrentSituation() const;
    const EnemyUtils::WeightTable& GetEnemyDict() const;
    /// Drops the enemies from above the board; `onComplete` at once (also for none).
    void DropEnemies(const std::vector<EnemyScript*>& enemies, std::function<void()> onComplete);
    /// Every object below the boss, lower ones first, moved down its column as far as it goes.
    void PushObjects();
    /// The end of the blow's activation.
    void AttackComplete();

    PusherBossEnemyScript* bossOwner = nullptr;
    int spawnMinRow = 0;
    int spawnMaxRowOffset = 0;
    int randomSpawnCount = 0, onActionSpawnCount = 0, enragedSpawnCount = 0;
    float randomSpawnMult = 0, onActionSpawnMult = 0, enragedSpawnMult = 0;
    float spawnHealthPerTurn = 0;
    EnemyUtils::WeightTable spawnedRandomEnemies, spawnedOnActionEnemies, spawnedEnragedEnemies;
    EnemyUtils::WeightTable spawnedCrates;
    EnemyUtils::EnemyBaseInfoDict spawnedEnemyBaseInfo;
    std::vector<engine::Handle<EnemyScript>> spawnedObjects;
    int gridObjectsToPush = 0;
    int nonEssentialCount = 0;
    engine::Vec3 fireworkPosition, textPosition;

protected:
    /// The empty summoning cells: rows from "SpawnMinRow" up to below the boss's row plus
    /// "SpawnMaxRowOffset" (and below the top row), every column.
    std::vector<StageCell*> SpawnCells() const;
    /// Creates `id` on `cell` at the boss's level; null when it cannot stand there.
    EnemyScript* CreateOn(StageCell& cell, std::string_view id);

    std::optional<CoreGameController::WaitHandle> wait;

private:
    /// Ends with the ability, so a boss that goes stops its drops.
    engine::Routine DropRoutine(std::vector<engine::Handle<EnemyScript>> enemies);
};

class PusherBossEnterAbility : public PusherBossPushAndSpawnAbility {
public:
    static constexpr std::string_view ClassName = "PusherBossEnterAbility";
    static constexpr float ENTRANCE_WAIT_RELEASE = 1.05f;
    static constexpr float ROAR_DURATION = 2.6f;

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
    /// Hidden, then EnterStart (first minions), EnterEnd, the roar and the banner.
    void Activate() override;

private:
    void OnEnterStartComplete();
    void OnEnterEndComplete();
};
