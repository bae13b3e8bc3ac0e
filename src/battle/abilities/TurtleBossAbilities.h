#pragma once
// The turtle boss's two abilities. The attack (OnAction) fires one missile from every armed
// plug at random heroes, reloads after the last one lands and calls in minions; with no plug
// left it fails, and the turtle falls dizzy; while dizzy each action pass counts down until
// the shell closes again. The hit handling (OnHit) cancels a ball's damage while the shell is
// closed and chips the plug it lands near; with the shell open only hits at the tail (within
// 20 degrees of up) or from the front (beyond 125 degrees) do damage. Active skills wear
// every plug down once per use and have their damage scaled while the shell is closed.
//
// "SecondaryDamageMult" (the heavy missile's factor on the boss's damage) is 1 where the
// design gives none: a default of 100 would make a heavy missile a hundredfold hit.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/controller/CoreGameController.h"

class ActiveSkill;
class HeroScript;
class TargetHitInfo;
class TurtleBossEnemyScript;

/// Registers the turtle boss's ability classes.
void RegisterTurtleBossAbilityClasses();
/// Registers the placeholder looks of its missiles, explosions and poof (the run's registry).
void RegisterTurtleBossTemplates();

class TurtleBossAttackAbility : public RangedEnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "TurtleBossAttackAbility";

    struct TurtleBossAbilityTags {
        static constexpr std::string_view SPAWN_ENEMY_ID = "SpawnEnemyID";
        static constexpr std::string_view ENEMY_COUNT = "EnemyCount";
        static constexpr std::string_view MAX_ENEMY_COUNT = "MaxEnemyCount";
        static constexpr std::string_view MISSILE_COUNT = "MissileCount";
        static constexpr std::string_view SECONDARY_DAMAGE_MULT = "SecondaryDamageMult";
    };

    static constexpr float BEZIER_DELAY = -1;
    static constexpr float MISSILE_DURATION = 1.0f;
    static constexpr float AUTO_DESTROY_TIME = 2.0f;
    static constexpr float BEZIER_UP_MAGNITUDE = 5.0f;
    static constexpr int STARTING_ROW = 4;
    static constexpr float missileFireOffset = 0.14f;
    static constexpr int DEFAULT_MISSILE_COUNT = 30;
    /// The neutral factor: a heavy missile hits as hard as the boss unless the design says more.
    static constexpr float DEFAULT_SECONDARY_DAMAGE_MULT = 1;
    static constexpr std::string_view lightMissileString = "ParticleSystem/Enemies/BossEffects/LightMissile";
    static constexpr std::string_view heavyMissileString = "ParticleSystem/Enemies/BossEffects/HeavyMissile";
    static constexpr std::string_view turtleBossPoofString = "ParticleSystem/Enemies/BossEffects/TurtleBossPoof";
    static constexpr std::string_view lightMissileExplosionString =
        "ParticleSystem/Enemies/BossEffects/LightMissileExplosion";
    static constexpr std::string_view heavyMissileExplosionString =
        "ParticleSystem/Enemies/BossEffects/HeavyMissileExplosion";

    /// The missile damage row and the long row with both damages.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Ready when the timer is 0; no range test.
    bool CanActivate() override;
    /// Dizzy: the countdown (and the reset at 0), no completion. Closed: the volley, or the
    /// failed attack when no plug remains.
    void Activate() override;
    /// The base completion, then the wait handle of the shooting attack goes.
    void Complete() override;
    /// The light missile's damage: the owner's damage x "DamageMult".
    float GetCurrentDamage() const override;
    /// Keeps the timer at 0 for the dizzy countdown's completion.
    void ResetCooldown() override;
    /// The heavy missile's damage: the owner's damage x "SecondaryDamageMult".
    float GetHeavyMissileDamage() const;

    /// The minions of the entrance and of every volley, from row 4 up.
    void SpawnEnemies();
    void PlayAttack();
    void PlayFailedAttack();
    /// Fires the ready plugs one after another; ends at once when no hero lives.
    void ShootMissiles();

    int MissileCount = DEFAULT_MISSILE_COUNT;
    int enemyCount = 0;
    int maxEnemyCount = 0;
    float secondaryDamageMult = DEFAULT_SECONDARY_DAMAGE_MULT;
    std::vector<std::string> spawnableEnemies;
    TurtleBossEnemyScript* turtleBossEnemyScript = nullptr;

private:
    engine::Routine MissileRoutine();
    /// The landing of the missile of the `index`-th ready plug at `hero`.
    void MissileLanded(const engine::Handle<HeroScript>& hero, bool light, int index, int readyCount);

    std::optional<CoreGameController::WaitHandle> animComplete;
    bool keepReady_ = false;
};

class TurtleBossHitAbility : public OnHitAbility {
public:
    static constexpr std::string_view ClassName = "TurtleBossHitAbility";
    static constexpr float MIN_DAMAGE_ANGLE = 125;
    static constexpr float TAIL_DAMAGE_ANGLE = 20;
    static constexpr int DEFAULT_HITS_PER_PLUG = 10;

    /// The three keys, and the listeners of active-skill damage and completion.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Raises the activation and completes (ball contact never goes through it).
    void Activate() override;
    /// Closed shell: no damage, a plug chipped. Open: damage only at the tail or the front.
    void OnHit(BallHitInfo& hitInfo) override;
    /// Whether a contact at `point` lies at the tail or the front of the turtle's view.
    bool CheckDamageAngle(engine::Vec2 point) const;

    void ActiveSkillDamagedHandler(EnemyScript* enemy, TargetHitInfo& targetHitInfo,
                                   const CoreGameController::SourcePtr& damageSource);
    void SkillCompleteHandler(HeroScript* hero, ActiveSkill* activeSkill);

    int HitsPerPlug = DEFAULT_HITS_PER_PLUG;
    int activeSkillHitPlugIncrement = 0;
    float damageReductionMult = 0;
    bool hasActiveSkillPlugDamageApplied = false;
    TurtleBossEnemyScript* bossOwner = nullptr;

private:
    engine::Subscription damageSubscription_;
    engine::Subscription skillCompleteSubscription_;
};
