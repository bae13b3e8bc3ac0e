#pragma once
// The charging bull: a boss that charges down its column at a hero with its action ability,
// trampling the enemies in its way, and leaps back near the top (ChargingBullAbilities.h). It
// walks like a common enemy, brings in minions after it moves, takes more damage from acid,
// and enrages once below its (low) health threshold; its action then fires every turn.

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/enemies/BossEnemyScript.h"

class ChargingBullBossActionAbility;
class ChargingBullBossDamagedAbility;
class ChargingBullBossPostMoveAbility;

class ChargingBullEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "ChargingBullEnemyScript";
    /// The animations the bull's view plays, by name.
    ZV_NESTED_ENUM(ChargingBullAnim, int, None = 0, EnterStart = 1, EnterEnd = 2, RoarLoop = 3, RoarToIdle = 4, Idle = 5,
                   WalkStart = 6, WalkMid = 7, WalkEnd = 8, IdleToAttackReady = 9, AttackReady = 10, JumpStart = 11,
                   JumpMid = 12, JumpToIdle = 13, Damage1 = 14, Damage2 = 15, Damage3 = 16, AttackReadyDamage1 = 17,
                   AttackReadyDamage2 = 18, AttackReadyDamage3 = 19, Death = 20, Collide = 21, Charging = 22);

    const EnumTable& AnimationEnumType() const override;
    /// The boss's, then the listeners on its own hit and on its abilities.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The enrage check, then the common turn start.
    void OnTurnStart() override;
    /// The enrage check, then the boss's turn end.
    void OnTurnEnd() override;
    /// The charge is ready and not already under way.
    bool WillAttack() const override;
    /// Ready to charge: the attack-ready pose; else idle.
    void PlayDefaultAnimation() override;
    /// The charge's damage.
    float GetDisplayDamage() const override;
    /// Acid effects' damage x the damaged ability's "AcidDebuffDamageTakenMult"; every other
    /// hit unchanged.
    void PreHitHandler(EnemyScript* enemy, TargetHitInfo& hitInfo, const SourcePtr& source);

    ChargingBullBossActionAbility* actionAbility = nullptr;
    ChargingBullBossPostMoveAbility* postMoveAbility = nullptr;
    ChargingBullBossDamagedAbility* damagedAbility = nullptr;

protected:
    void CreateAllAbilities() override;

private:
    /// The roar, the action's cooldown zeroed, then back to the default pose.
    void EnragedHandler();

    std::vector<engine::Subscription> listeners_;
};

/// Registers the bull's kind; the central list calls it once.
void RegisterChargingBullKinds();
