#pragma once
// The four thieves: what each takes, from whom, and what its power-up carries so that a ball
// wins it back. The ball, cooldown and health thieves choose their victim uniformly among the
// heroes that have something to take (taunts protect nobody from a steal); the mana thief takes
// from the heroes' shared charge.
//
// Parameters: the ball thief's "BallSteal" (1) and "BallFloor" (3), the cooldown thief's
// "CooldownSteal" (1), the health thief's "HPMult" (0.1, read only) and "HealthFloor" (0), the
// mana thief's "ChargeSteal" (1), with those of ThiefAttackAbility.

#include <string>

#include "engine/scene/Object.h"
#include "src/battle/abilities/ThiefAbilities.h"

class BallThiefAttackAbility : public ThiefAttackAbility {
public:
    static constexpr std::string_view ClassName = "BallThiefAttackAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    std::string createPowerUpName() const override { return "PowerUpExtraBall"; }
    /// Up to "BallSteal" (1) starting balls of a random hero holding more than "BallFloor" (3).
    bool Steal() override;
    engine::Vec3 GetTrailStartPosition() const override;
    void ReturnLoot() override;

    int ballSteal = 1;
    int ballFloor = 3;
    engine::Handle<HeroScript> targetHero;

private:
    engine::Handle<Effect> lastDebuff_;
};

class CooldownThiefAttackAbility : public ThiefAttackAbility {
public:
    static constexpr std::string_view ClassName = "CooldownThiefAttackAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    std::string createPowerUpName() const override { return "PowerUpCooldownReduction"; }
    /// "CooldownSteal" (1) turns added to a random active skill of a random hero that has one.
    bool Steal() override;
    engine::Vec3 GetTrailStartPosition() const override;
    void ReturnLoot() override;

    int cooldownSteal = 1;
    engine::Handle<ActiveSkill> targetSkill;
};

class HealthThiefAttackAbility : public ThiefAttackAbility {
public:
    static constexpr std::string_view ClassName = "HealthThiefAttackAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    std::string createPowerUpName() const override { return "PowerUpMaxHpBase"; }
    /// The ranged damage (at least 0.1) of maximum HP from a random hero above "HealthFloor"
    /// (0); a hero with no more HP than that takes it as damage instead, and nothing is taken.
    bool Steal() override;
    engine::Vec3 GetTrailStartPosition() const override;
    /// Nothing drops: the loot stays with the thief.
    void OnLootArrived(Action done) override;
    /// Everything carried, once: "PowerUpMaxHpBase" with the summed "HPBase".
    void DropPowerUp() override;
    /// The loot carried so far.
    float CarriedHealth() const;

    float hpMult = 0.1f;
    float healthFloor = 0;
    engine::Handle<HeroScript> targetHero;
};

class ManaThiefAttackAbility : public ThiefAttackAbility {
public:
    static constexpr std::string_view ClassName = "ManaThiefAttackAbility";
    static constexpr const char* ExtraChargePs = "ParticleSystem/HUD/ExtraChargesPS";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    std::string createPowerUpName() const override { return "PowerUpExtraCharge"; }
    /// "ChargeSteal" (1) charges of the heroes' mana, when they hold that many.
    bool Steal() override;
    void PlayActivationEffects() override;
    engine::Vec3 GetTrailStartPosition() const override;
    void ReturnLoot() override;

    int chargeSteal = 1;
};
