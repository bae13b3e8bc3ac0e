#pragma once
// Enemies that blow up after they die: the bombers (a square, their row, their column or
// both), the explosive splitter, and the mining charges and satchels that hero skills place.
// Bound to OnPostDeath, the blast runs after the death animation while the dead enemy still
// stands on its cells; it damages the enemies in its shape by a multiple of the dead enemy's
// maximum HP (the charges: their "Damage", else their maximum HP). Every hit names this ability
// (Source), so no hero is credited with the kills it makes, and the bosses that scale bomb
// damage recognise it.
//
// A bomber explodes only while armed (DetonateOnDeath): its own attack disarms it, and a
// column or cross bomber's attack sets the blast off itself, once. The explosive splitter
// explodes unless it ended itself.
//
// Parameters, enemy first: "DamageMult" (1) and "Range" (1); the charges' "Damage" (the
// enemy's own parameters only, 0: the maximum HP), "AreaX" and "AreaY" (0); the satchels'
// "Amount" (0.5) and "Duration" (1), "ManaRecover" (1), "DamageMultBonus" (1), "DamageTakenMult" (0).

#include <string>

#include "engine/core/Value.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/Targeting.h"

class WalkingBomberEnemyScript;

class WalkingBomberDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "WalkingBomberDeathAbility";
    static constexpr float DEFAULT_DAMAGE_MULT = 1;
    static constexpr int DEFAULT_RANGE = 1;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The owner is armed (DetonateOnDeath).
    bool CanActivate() override;
    /// The sound, the damage on every target with TargetAction after each, SecondaryAction,
    /// the effect, Complete. At most once.
    void Activate() override;
    /// One death row with the damage.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The owner's maximum HP x "DamageMult".
    virtual float GetCurrentDamage() const;
    /// The enemies the blast reaches: the square of "Range" around the owner.
    virtual Targeting::TargetList GetTargets() const;
    virtual void SpawnExplosionPS();
    virtual void TargetAction(ITarget* /*target*/) {}
    virtual void SecondaryAction() {}

    float damageMult = DEFAULT_DAMAGE_MULT;
    int range = DEFAULT_RANGE;
    std::string abilityName;

protected:
    /// The owner as a bomber, or null.
    WalkingBomberEnemyScript* Bomber() const;
    /// The blast on the targets; `skipOwner` leaves the owner out of the list.
    void Explode(bool skipOwner);
    /// The column bombers' hero hit: a near hero standing in the owner's column takes the
    /// attack's damage, unless the attack already hit one.
    void HitHeroBelow();

    bool exploded_ = false;
};

class HorizontalBomberDeathAbility : public WalkingBomberDeathAbility {
public:
    static constexpr std::string_view ClassName = "HorizontalBomberDeathAbility";
    Targeting::TargetList GetTargets() const override;
    void SpawnExplosionPS() override;
};

class VerticalBomberDeathAbility : public WalkingBomberDeathAbility {
public:
    static constexpr std::string_view ClassName = "VerticalBomberDeathAbility";
    /// The blast without the owner, then the hero below.
    void Activate() override;
    Targeting::TargetList GetTargets() const override;
    void SpawnExplosionPS() override;
};

class HorizontalVerticalBomberDeathAbility : public WalkingBomberDeathAbility {
public:
    static constexpr std::string_view ClassName = "HorizontalVerticalBomberDeathAbility";
    void Activate() override;
    /// The column, then the row; each enemy once.
    Targeting::TargetList GetTargets() const override;
    void SpawnExplosionPS() override;
};

class ExplosiveSplitterDeathAbility : public WalkingBomberDeathAbility {
public:
    static constexpr std::string_view ClassName = "ExplosiveSplitterDeathAbility";
    static constexpr const char* ExplosionPath = "ParticleSystem/Enemies/Effect/BombExplosionAOE";
    /// Unless the owner ended itself.
    bool CanActivate() override;
    void SpawnExplosionPS() override;
};

class MiningChargeDeathAbility : public WalkingBomberDeathAbility {
public:
    static constexpr std::string_view ClassName = "MiningChargeDeathAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// "Damage", or the owner's maximum HP when it is 0.
    float GetCurrentDamage() const override;
    /// The "AreaX" x "AreaY" rectangle around the charge.
    Targeting::TargetList GetTargets() const override;
    void SpawnExplosionPS() override;

    float damage = 0;
    int areaX = 0;
    int areaY = 0;
    int columnRange = 0;
    int rowRange = 0;
};

class BigBoomSatchelDeathAbility : public MiningChargeDeathAbility {
public:
    static constexpr std::string_view ClassName = "BigBoomSatchelDeathAbility";
    /// The row names the blast's sides as well.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
};

class DepthChargeDeathAbility : public MiningChargeDeathAbility {
public:
    static constexpr std::string_view ClassName = "DepthChargeDeathAbility";
    /// Every enemy standing on water, anywhere, takes "Damage" (not "NonEssential" ones).
    void SecondaryAction() override;
};

class MagicSatchelDeathAbility : public MiningChargeDeathAbility {
public:
    static constexpr std::string_view ClassName = "MagicSatchelDeathAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Every living hero: a ball damage buff and a skill damage buff of "Amount" for "Duration".
    void SecondaryAction() override;

    float buffAmount = 0.5f;
    int duration = 1;
    engine::Dictionary ballBuffParams;
    engine::Dictionary skillBuffParams;
};

class SpellSatchelDeathAbility : public MiningChargeDeathAbility {
public:
    static constexpr std::string_view ClassName = "SpellSatchelDeathAbility";
    static constexpr int statusDuration = 2;
    static constexpr float ManaFlightTime = 0.5f;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Silences each enemy hit for two turns.
    void TargetAction(ITarget* target) override;
    /// The mana projectile: "ManaRecover" charges for the heroes.
    void SecondaryAction() override;

    int manaRecover = 1;
};

class TrapSatchelDeathAbility : public MiningChargeDeathAbility {
public:
    static constexpr std::string_view ClassName = "TrapSatchelDeathAbility";
    static constexpr int EFFECT_DURATION = 2;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Each enemy hit: a DamageMult and a DamageTakenMultAdd bonus for two turns.
    void TargetAction(ITarget* target) override;

    engine::Dictionary damageMultParams;
    engine::Dictionary damageTakenMultParams;
};
