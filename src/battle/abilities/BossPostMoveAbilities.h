#pragma once
// The bosses' post-move spawns: after the board has advanced in an enemy turn, a boss refills
// it with minions. The count grows as the boss loses HP (base + the nearest integer, halves to
// even, of mult x the HP lost), with a base, a mult and a weighted kind list for each of three
// states: a turn without the boss's action ("Random"), a turn with it ("OnAction"), and the
// enraged boss ("Enraged"). Minions take random free cells of a band of rows, get an HPMult
// bonus of 1 + "SpawnHealthPerTurn" x the boss's turn count, and drop in from above the board;
// the ability completes as the drops begin, and the battle waits for the landings (1.5 s at
// most) through a second wait handle on the boss.
//
// When the boss, not enraged, has acted this turn and nothing else that counts stands on the
// board (ground, power-ups and "NonEssential" enemies do not count), it drops its bonus crates
// ("SpawnedCrates"/"Base": id -> count) instead, with the "BONUS_EARNED" firework. When it has
// acted, is not enraged, its count is 0 and something else counts, it does nothing at all: no
// activation, no completion, no cooldown restart.
//
// The ability runs at most once per turn of its boss (its TurnCount), however often the
// post-move hook is called, and not while an activation of it is still under way. Its battle
// subscriptions are members, replaced on a second Init, so they never pile up.
//
// Classes: the caster group (magic caster, ninja, ogre) adds an exclusive upper row
// ("SpawnMaxRow", 0 = no row, negative = every row below the top), a fallback kind
// ("DefaultEnemy") and a limited kind ("LimitEnemyID", at most "LimitEnemyCount" of it on the
// board, refused for "LimitEnemyCooldown" activations after one is created); the spawner's
// does not count what stands on the ring around it when it decides whether the board is clear;
// the charging bull's counts the bull knights on the board and, while one is there, spawns
// EnemyAttackWaitMax seconds late. The owner must be a boss: another enemy leaves the ability
// doing nothing (CanActivate false).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/enemies/EnemyUtilities.h"

class BossEnemyScript;
class GridObject;

class BossPostMoveAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "BossPostMoveAbility";
    static constexpr std::string_view DisplayIcon = "iconCoreEnemySkillSpawn";
    static constexpr std::string_view BonusEarnedText = "BONUS_EARNED";
    static constexpr float DROP_HEIGHT = 4;
    static constexpr float DROP_DURATION = 0.8f;
    static constexpr float FIREWORK_RAISE = 2;
    static constexpr float MAX_SPAWN_WAIT = 5;
    struct Tags {
        static constexpr std::string_view RandomSpawnCount = "RandomSpawnCount";
        static constexpr std::string_view OnActionSpawnCount = "OnActionSpawnCount";
        static constexpr std::string_view EnragedSpawnCount = "EnragedSpawnCount";
        static constexpr std::string_view RandomSpawnMult = "RandomSpawnMult";
        static constexpr std::string_view OnActionSpawnMult = "OnActionSpawnMult";
        static constexpr std::string_view EnragedSpawnMult = "EnragedSpawnMult";
        static constexpr std::string_view SpawnHealthPerTurn = "SpawnHealthPerTurn";
        static constexpr std::string_view SpawnMinRow = "SpawnMinRow";
        static constexpr std::string_view SpawnedEnemies = "SpawnedEnemies";
        static constexpr std::string_view Random = "Random";
        static constexpr std::string_view OnAction = "OnAction";
        static constexpr std::string_view Enraged = "Enraged";
        static constexpr std::string_view SpawnedCrates = "SpawnedCrates";
        static constexpr std::string_view Base = "Base";
    };

    /// The attack base's, the keys, the tables, the firework's points; the battle listeners.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Off cooldown (no row test), a boss owner, not yet run this boss turn, none under way.
    bool CanActivate() override;
    /// Counts the board and spawns, drops crates, or does nothing (see the file comment).
    void Activate() override;
    /// Restarts the cooldown, raises the completion, releases the wait handle.
    void Complete() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The count for the boss's present state.
    int GetSpawnCount() const;
    /// The draw table for the boss's present state.
    const EnemyUtils::WeightTable& GetEnemyDict() const;
    /// Creates up to `spawnCount` minions (one attempt each while candidates remain), then
    /// `onComplete`; the enemies created.
    std::vector<EnemyScript*> SpawnRandomEnemyCount(int spawnCount, const std::function<void()>& onComplete);
    /// Creates the crates and drops them, with the firework when any came.
    void SpawnCrates(std::function<void()> onComplete);
    /// SpawnCountWithMove(SpawnRandomEnemyCount(spawnCount)); the bull's may wait first.
    virtual void PostMoveSpawn(int spawnCount, std::function<void()> onComplete);
    /// Drops `enemies` in from above; `onComplete` as the drops begin (at once for none).
    void SpawnCountWithMove(const std::vector<EnemyScript*>& enemies, std::function<void()> onComplete);

    BossEnemyScript* bossOwner = nullptr;
    int spawnMinRow = 0;
    int randomSpawnCount = 0, onActionSpawnCount = 0, enragedSpawnCount = 0;
    float randomSpawnMult = 0, onActionSpawnMult = 0, enragedSpawnMult = 0;
    float spawnHealthPerTurn = 0;
    std::string defaultSpawningEnemy;
    EnemyUtils::WeightTable spawnedRandomEnemies, spawnedOnActionEnemies, spawnedEnragedEnemies;
    EnemyUtils::WeightTable spawnedCrates;
    EnemyUtils::EnemyBaseInfoDict spawnedEnemyBaseInfo;
    std::vector<engine::Handle<EnemyScript>> spawnedEnemies;
    engine::Vec3 fireworkPosition{};
    engine::Vec3 textPosition{};
    bool IsActivated = false;

protected:
    /// The fallback kind; the caster group reads it from its parameters.
    virtual std::string ReadDefaultSpawningEnemy() const;
    /// The exclusive upper row of the minions' band; negative: every row below the top.
    virtual int SpawnTopRow() const { return -1; }
    /// Whether `object` keeps the board from counting as clear.
    virtual bool CountsOnBoard(const GridObject& object) const;
    /// The caster group's own work at the start of an activation.
    virtual void OnActivationStart() {}
    /// The id actually created for a drawn `id` (the caster group's limit).
    virtual std::string FilterDrawnId(const std::string& id) const { return id; }
    /// The caster group's own work on each created minion.
    virtual void OnMinionCreated(EnemyScript&) {}
    /// Begins an activation: the activation event and the wait handle.
    void BeginActivation();

    std::function<void()> wait;

private:
    int lastActivationTurn_ = 0;
};

/// The caster group's shared behaviour: the upper row, the fallback and the limited kind.
class BossCasterPostMoveAbility : public BossPostMoveAbility {
public:
    struct CasterTags {
        static constexpr std::string_view SpawnMaxRow = "SpawnMaxRow";
        static constexpr std::string_view LimitEnemyID = "LimitEnemyID";
        static constexpr std::string_view LimitEnemyCount = "LimitEnemyCount";
        static constexpr std::string_view LimitEnemyCooldown = "LimitEnemyCooldown";
        static constexpr std::string_view DefaultEnemy = "DefaultEnemy";
    };

    /// The base's, the caster keys, and the limited kind's counting on the battle's events.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    int spawnMaxRow = 0;
    std::string limitEnemyID = std::string(EnemyUtils::EmptySpawnId);
    int limitEnemyCount = 0;
    int limitEnemyCooldown = 0;
    int limitEnemySpawnedCount = 0;
    int currLimitEnemyCooldown = 0;

protected:
    std::string ReadDefaultSpawningEnemy() const override;
    int SpawnTopRow() const override { return spawnMaxRow; }
    void OnActivationStart() override { --currLimitEnemyCooldown; }
    std::string FilterDrawnId(const std::string& id) const override;
    void OnMinionCreated(EnemyScript& enemy) override;

private:
    bool IsLimited(const EnemyScript* enemy) const;

    engine::Subscription spawned_;
    engine::Subscription destroyed_;
};

class MagicCasterBossPostMoveAbility : public BossCasterPostMoveAbility {
public:
    static constexpr std::string_view ClassName = "MagicCasterBossPostMoveAbility";
};

class NinjaBossPostMoveAbility : public BossCasterPostMoveAbility {
public:
    static constexpr std::string_view ClassName = "NinjaBossPostMoveAbility";
};

class OgreBossPostMoveAbility : public BossCasterPostMoveAbility {
public:
    static constexpr std::string_view ClassName = "OgreBossPostMoveAbility";
};

/// The spawner boss's: what stands on its ring does not keep the board from being clear.
class SpawnerBossPostMoveAbility : public BossPostMoveAbility {
public:
    static constexpr std::string_view ClassName = "SpawnerBossPostMoveAbility";
    static constexpr std::string_view DefaultSpawningEnemy = "PawnWoodSquare";

    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

protected:
    std::string ReadDefaultSpawningEnemy() const override { return std::string(DefaultSpawningEnemy); }
    bool CountsOnBoard(const GridObject& object) const override;
};

/// The charging bull's: counts the bull knights and spawns late while one is on the board.
class ChargingBullBossPostMoveAbility : public BossPostMoveAbility {
public:
    static constexpr std::string_view ClassName = "ChargingBullBossPostMoveAbility";
    static constexpr std::string_view DefaultSpawningEnemy = "PawnWoodSquare";
    static constexpr std::string_view BullKnightBaseType = "BullKnight";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// After EnemyAttackWaitMax seconds with a bull knight on the board, else at the
    /// scheduler's next step; the draw, the cells and the HP growth are read then.
    void PostMoveSpawn(int spawnCount, std::function<void()> onComplete) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    int bullKnightCount = 0;

protected:
    std::string ReadDefaultSpawningEnemy() const override { return std::string(DefaultSpawningEnemy); }

private:
    engine::Subscription spawned_;
    engine::Subscription destroyed_;
};
