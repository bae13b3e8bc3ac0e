#pragma once
// Archers and ballistas: ranged attacks from any row in their range that become the
// self-destruct in row 0 (RangedEnemyDestructAttackAbility). The archer shoots one arrow at a
// random closest hero; the ballista fires a bolt straight down its own column, which hits the
// nearest hero only when that hero stands in the column; the multi-ballista fires three bolts
// at the column where its target stood before its last move and at the two beside it, and a
// marker on the board (MultiBallistaTargetingAbility) shows its next target.
//
// The arrow template is chosen by the enemy kind (SetArrowPrefab with a name under
// "Prefabs/EnemyAttack/"). Every bolt holds its own owner wait handle until it lands.
//
// Parameters: "NumTargets" (1; read by the status-effect archers, not by the plain one), with
// those of EnemyAttackAbility.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "src/battle/abilities/DestructAttackAbilities.h"

class EnemyArrowProjectile;

class ArcherAttackAbility : public RangedEnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "ArcherAttackAbility";
    static constexpr const char* AttackFolder = "Prefabs/EnemyAttack/";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The arrow: "Prefabs/EnemyAttack/" + `prefabName`; a name without a template leaves it
    /// empty (the shot then logs "Attack prefab was null").
    void SetArrowPrefab(const std::string& prefabName);
    /// The arrow template; taking it plays "EnemySkillFireArrow" once at a time, so each shot
    /// (and each volley) is heard once.
    std::string GetAttackPrefab() override;
    /// The ranged row, then the self-destruct row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    std::string arrowPrefab;
    int targets = 1;

protected:
    /// The shot's template for a ballista's hit; empty, logged with the class name, without an
    /// ability, an owner or a template.
    static std::string ShotPrefab(ArcherAttackAbility* ability, std::string_view className);
    /// Sends `bolt` to `position` jittered (x by up to 0.4, y down by up to 1); it hits nobody.
    static void ShootAndMiss(EnemyArrowProjectile* bolt, engine::Vec3 position);
};

class BallistaAttackAbility : public ArcherAttackAbility {
public:
    static constexpr std::string_view ClassName = "BallistaAttackAbility";
    /// The bolt down the ballista's column at the nearest hero (see the note above).
    Action GetOnHitAction() override;
    /// The archer's rows and the ballista's sentence row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
};

class MultiBallistaAttackAbility : public ArcherAttackAbility {
public:
    static constexpr std::string_view ClassName = "MultiBallistaAttackAbility";
    static constexpr int NUM_TARGETS = 3;
    static constexpr int ATTACK_WIDTH = 1;
    static constexpr float MAX_SHOT_DELAY = 0.2f;

    /// The volley at the target's previous column and its two neighbours.
    Action GetOnHitAction() override;
    /// The damage row and the volley's sentence row with its cooldown; no self-destruct row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
};

class MultiBallistaTargetingAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "MultiBallistaTargetingAbility";
    static constexpr const char* PS_PATH = "ParticleSystem/Enemies/Attack/TargetCell";
    static constexpr engine::Vec3 positionOffset{0, -0.3f, 8};

    /// The base's; follows the owner's taunts while it lives.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Ready and the owner above row 0.
    bool CanActivate() override;
    /// Places the marker at the closest hero; raises nothing and never completes, so its
    /// cooldown never restarts (it re-marks after every move).
    void Activate() override;
    /// Shrinks the marker away after 0.3 s.
    void DestroyPS();
    /// One sentence row with the cooldown.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    engine::Handle<engine::GameObject> targetingPS;

protected:
    void OnDestroy() override;

private:
    void PlaceMarker(ITarget* target);
    void OnEffectChanged();
    engine::Subscription effectAdded_;
    engine::Subscription effectRemoved_;
};
