#pragma once
// The actions that bring new enemies onto the board: the necromancers' summon into a band of
// reserved cells, the sculptor's spawn through its SpawnEnemyComponent, the flying spawner's
// egg and the egg's hatching. Away from row 0 each raises enemies; in row 0 the necromancer and
// the sculptor strike in melee and the egg may self-destruct.
//
// An id ("SummonedEnemyId", "SpawnEnemyId") that the enemy model does not know is logged by the
// model when the ability is set up; the ability then creates nothing and says so in its
// activation test, so it never starts an activation it cannot finish.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/EnemyBaseInfo.h"

class CoreGameController;
class DummyGridObjectScript;
class SpawnEnemyComponent;

/// Summons `MaxSpawnCount` enemies of "SummonedEnemyId" into free cells of the rows "SpawnRow"
/// .. "SpawnRow" + "SpawnRange" - 1 below the necromancer (at least one row, never its own
/// row or above unless the band starts there); the cells are reserved by placeholders during
/// the incantation. "SummonOnSpawn" lets it summon in the turn it appeared despite the cooldown.
class NecromancerSummonAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "NecromancerSummonAbility";
    struct NecromancerSummonAbilityTags {
        static constexpr std::string_view SpawnRow = "SpawnRow";
        static constexpr std::string_view SpawnRange = "SpawnRange";
        static constexpr std::string_view SpawnCount = "SpawnCount";
        static constexpr std::string_view SummonOnSpawn = "SummonOnSpawn";
    };

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Row 0 (with a self-destructing kind): always, for the melee strike. Otherwise: capacity
    /// left, a kind to summon, and the cooldown ready (or SummonOnSpawn on a new spawn).
    bool CanActivate() override;
    /// The melee strike in row 0; elsewhere the incantation and the summon.
    void Activate() override;
    /// The melee row, then the summon row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Reserves up to MaxSpawnCount cells of the band (see the class comment).
    void SetSpawnBoardPositions();
    /// Creates the summoned enemies on the reserved cells and raises OnEnemiesSpawned.
    void SpawnSkeletons();
    /// Frees every reserved cell.
    void ClearOldDummyObjects();
    /// The band's rows for an owner in `ownerRow`: [startRow, the returned bound).
    int BandTop(int ownerRow) const;

    int CurrentSpawnCapacity() const { return currentSpawnCapacity; }
    /// Clamped to [0, MaxSpawnCount].
    void SetCurrentSpawnCapacity(int value);
    const EnemyBaseInfo* SummonedKind() const { return skeletonSummonInfo ? &*skeletonSummonInfo : nullptr; }

    int startRow = 0;
    int rowRange = 0;
    int maxRow = 0;
    int MaxSpawnCount = 0;
    bool summonOnSpawn = false;
    std::vector<::BoardPosition> spawnBoardPositions;
    std::vector<EnemyScript*> summonedEnemies;
    /// After each summon, with the enemies created.
    engine::Event<const std::vector<EnemyScript*>&> OnEnemiesSpawned;

private:
    int currentSpawnCapacity = 0;
    std::optional<EnemyBaseInfo> skeletonSummonInfo;
    /// The placeholder of each reserved cell.
    std::vector<std::pair<::BoardPosition, engine::Handle<DummyGridObjectScript>>> dummyGridObjectScripts;
    std::function<void()> spawnCompleted;
};

/// The sculptor: in row 0 a melee lunge; elsewhere it spawns enemies around itself through the
/// SpawnEnemyComponent on its own object, which reads this ability's parameters.
class SculptorActionAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "SculptorActionAbility";

    /// The melee Init, then the component's (added when the object has none).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void Activate() override;
    /// Always the lunge.
    void PlayAttackAnimation(Action onHitAction, Action onCompleteAction) override;
    /// The melee row, then the spawn row (see SpawnTextId).
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// "ENEMY_ABILITY_INFO_SculptorActionAbility", "_" and the first kind's id unless that kind
    /// is a pawn, then "1"/"0" for a spawn count above 1 and "1"/"0" for a span above 1.
    std::string SpawnTextId() const;

    SpawnEnemyComponent* spawnEnemyComponent = nullptr;
};

/// The flying spawner's action: it leaves an egg ("SpawnEnemyId") in its cell and flies to a
/// random free cell of the highest two-row window below the top row that has one. In row 0
/// while cooling down it flies up without laying, and its cooldown keeps running.
class LayEggAbility : public EnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "LayEggAbility";
    static constexpr std::string_view SPAWN_ENEMY_ID_TAG = "SpawnEnemyId";
    static constexpr float ABILITY_MOVE_TIME = 0.5f;
    static constexpr float Z_DELTA_HIDDEN = 1000;
    static constexpr float Z_DELTA = 0.01f;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    void ActivateNormal(Action onComplete) override;
    /// Ready: ActivateNormal. Cooling down: the flight without an egg, which completes the
    /// activation without restarting the cooldown.
    void ActivateRowZero(Action onComplete) override;
    /// The laying animation and the reveal of `egg`, then `onComplete`.
    virtual void LayEgg(EnemyScript* egg, Action onComplete);
    /// A free cell to fly to, or none.
    std::optional<::BoardPosition> FindTargetLocation() const;

    const EnemyBaseInfo* EggKind() const { return spawnEnemy ? &*spawnEnemy : nullptr; }

private:
    void Fly(::BoardPosition from, ::BoardPosition to, Action onComplete);

    std::optional<EnemyBaseInfo> spawnEnemy;
};

/// The egg: its first action cracks it (and makes it ready again at once), its second hatches
/// "SpawnEnemyId" in its place when its cell is free. In row 0 a self-destructing egg blows up.
class EggHatchAbility : public EnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "EggHatchAbility";
    static constexpr std::string_view SPAWN_ENEMY_ID_TAG = "SpawnEnemyId";
    static constexpr const char* HatchPs = "ParticleSystem/Enemies/General/EggHatch";

    /// The base's; the hatching kind; the timer lowered by 1.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    void ActivateNormal(Action onComplete) override;
    /// The hatched enemy on the egg's cell when its footprint is free there; else null.
    static EnemyScript* HatchInto(CoreGameController& battle, ::BoardPosition at, const EnemyBaseInfo& kind,
                                  int level);
    const EnemyBaseInfo* HatchedKind() const { return spawnEnemy ? &*spawnEnemy : nullptr; }

    bool hasCracked = false;

private:
    std::optional<EnemyBaseInfo> spawnEnemy;
};

/// Registers the classes of the spawning family (these, the spawn components, the transforms,
/// the support actions, the crate's, the casters' and the grounding taunt); the ability
/// registry calls it.
void RegisterSpawnFamilyAbilities();
