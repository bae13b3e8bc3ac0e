#pragma once
// Shields and damage sharing: the effects that protect a hero or spread what it suffers.
//
// They act in fixed stages of the hero damage call (HeroScript::Damage): the mirror shield's
// damage-taken bonus with the armour, its hit counter in the pre-hit stage, the spell
// shield's absorption in the pre-damage stage; handlers of one stage run in the order they
// were added.
//
// MirrorShieldEffect makes its hero take less and counts the hits it receives; every enemy turn
// in which it was hit ends with one strike on every enemy of its columns (the same for one hit
// or ten), while the battle waits for it. SpellShieldEffect absorbs damage from its own
// health, which the spell-shield skill sets and refills; an empty shield stays on its hero
// until a later cast fills it. AbsorbDamageEffect and ShareDamageEffect only mark their
// carrier: the skills that lay them do the work.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"

class ActiveSkillMirrorShield;
class HeroScript;
class HeroSkillSource;
class MirrorShieldScript;
class SpellShieldScript;
class TargetHitInfo;

/// Registers every class of this file with the effect registry; start-up calls it once.
void RegisterShieldEffectClasses();

class MirrorShieldEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "MirrorShieldEffect";
    static constexpr float ATTACK_DURATION = 1.5f;
    static constexpr std::string_view ColumnsKey = "Columns";

    ::EffectType EffectType() const override { return ::EffectType::ReturnDamage; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "BlockChance"; }
    std::string GetDescriptionString() const override;
    /// On a hero from the mirror-shield skill: the visual, the damage-taken bonus of
    /// 1 - "DamageReductionMult" (at least 0) and the hit counter.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The bonus off, the visual gone, then the base removal.
    void OnEffectRemoved() override;
    void UnregisterHandlers() override;
    /// The strike of an enemy turn in which the hero was hit.
    void OnTurnEndEnemy() override;
    /// One column of the strike done; the last releases the battle's wait.
    void AttacksComplete();

    float growthRate = 1, baseDamageMult = 0, damageMult = 0, damageReductionMult = 0;
    std::vector<int> columns;
    int hitCount = 0;
    int attackedColumns = 0;

private:
    void CountHit();
    void Strike(float damage);

    engine::Handle<HeroScript> heroOwner;
    std::shared_ptr<HeroSkillSource> heroSkillSource;
    engine::Handle<engine::GameObject> visual_;
    engine::Handle<MirrorShieldScript> mirrorShieldScript;
    LaidBonuses bonus;
    CoreGameController::WaitHandle waitComplete;
    engine::Subscription preHit_;
};

class SpellShieldEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "SpellShieldEffect";

    ::EffectType EffectType() const override { return ::EffectType::None; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    std::string GetDescriptionString() const override;
    /// On a hero: the visual, the absorption and the optional "BonusType"/"Amount" bonus.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The bonus off, EffectRemovedDelegate, the visual gone, then the base removal.
    void OnEffectRemoved() override;
    void UnregisterHandlers() override;

    void SetMaxShieldHealth(float max) { maxShieldHealth = max; }
    /// Health + `amount`, kept within 0..maximum; the bar follows.
    void AddShieldHealth(float amount);
    float ShieldHealth() const { return shieldHealth; }
    float MaxShieldHealth() const { return maxShieldHealth; }
    SpellShieldScript* View() const { return spellShieldScript.Get(); }

    /// Raised with the hero as the effect is removed.
    engine::Event<HeroScript*> EffectRemovedDelegate;

private:
    void Absorb(TargetHitInfo& hitInfo);
    void UpdateBar();

    engine::Handle<HeroScript> heroOwner;
    float maxShieldHealth = 0;
    float shieldHealth = 0;
    LaidBonuses heroBonus;
    engine::Handle<engine::GameObject> visual_;
    engine::Handle<SpellShieldScript> spellShieldScript;
    engine::Subscription preDamage_;
};

class AbsorbDamageEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "AbsorbDamageEffect";
    ::EffectType EffectType() const override { return ::EffectType::AbsorbDamage; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "AbsorbDamage"; }
    std::string GetDescriptionString() const override { return "Absorb Damage"; }
};

class ShareDamageEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "ShareDamageEffect";
    ::EffectType EffectType() const override { return ::EffectType::ShareDamage; }
    std::string GetIconString() const override { return "ShareDamage"; }
    std::string GetDescriptionString() const override;
};
