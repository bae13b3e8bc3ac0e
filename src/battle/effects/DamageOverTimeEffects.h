#pragma once
// Damage over time: effects that hurt their carrier a fixed amount ("Damage") at a fixed
// battle event for as long as they last. An enemy's tick comes after the board advance of the
// enemy turn (OnPostMoveEnemy; acid also at the player turn end), a hero's at the end of the
// player turn. A tick happens at every raise of its event while the effect is attached; the
// count-down of the effect base decides how many there are.
//
// A tick names the effect's own EffectSource, so a kill by a tick is the effect's kill (its
// kind in the kill records, over-time damage in the battle statistics), never a hero's. A
// carrier that dies of the tick removes the effect (heroes) or stops taking damage (enemies);
// the tick does nothing more once its effect is removed.
//
// The chills, the plague and the living bomb belong to the same family: ChillEffects.h,
// SpreadingEffects.h.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class EnemyScript;
class HeroScript;

/// Registers the damage-over-time, chill, plague and living-bomb classes with the effect
/// registry; start-up calls it once.
void RegisterDamageOverTimeEffectClasses();
/// Registers the placeholder visuals of those effects; start-up calls it once.
void RegisterDamageOverTimeEffectTemplates();

class DamageOverTimeEffect : public Effect {
public:
    static constexpr std::string_view DamageKey = "Damage";

    ::EffectType EffectType() const override { return ::EffectType::DamageOverTime; }
    std::string GetIconString() const override { return "DamageOverTime"; }
    /// The base Init, the damage sound, then "Damage" (default: the current tick).
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// One tick of damage to the carrier.
    virtual void DamageTarget() = 0;

    float damageTick = 1;

protected:
    /// True once the effect was removed (its component is going).
    bool IsRemoved() const { return IsDestroyRequested(); }
};

/// Damage over time on an enemy: sound, hit animation and text, immunity, shields and evasion
/// as any hit.
class EnemyDamageOverTimeEffect : public DamageOverTimeEffect {
public:
    void OnPostMoveEnemy() override { DamageTarget(); }
    void DamageTarget() override;
    std::string GetDescriptionString() const override;
    /// The carrier as an enemy; null for another carrier or once it is gone.
    EnemyScript* ownerScript() const;
};

/// Damage over time on a hero: the hit animation without sound, never diverted to another
/// hero, evasion ignored, shields in force.
class HeroDamageOverTimeEffect : public DamageOverTimeEffect {
public:
    void OnTurnEndPlayer() override { DamageTarget(); }
    void DamageTarget() override;
    std::string GetDescriptionString() const override;
    /// The carrier as a hero; null for another carrier or once it is gone.
    HeroScript* ownerScript() const;

protected:
    void DealDamage(float amount);
};

class EnemyBurnEffect : public EnemyDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "EnemyBurnEffect";
    ::EffectType EffectType() const override { return ::EffectType::Burn; }
};

class EnemyMoltenBurnEffect : public EnemyDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "EnemyMoltenBurnEffect";
    ::EffectType EffectType() const override { return ::EffectType::MoltenBurn; }
};

/// Acid ground: ticks at the player turn end and again after the board advance.
class EnemyAcidEffect : public EnemyDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "EnemyAcidEffect";
    ::EffectType EffectType() const override { return ::EffectType::Acid; }
    std::string GetIconString() const override { return "Submerged"; }
    std::string GetDescriptionString() const override;
    void OnTurnEndPlayer() override { DamageTarget(); }
};

class HeroBurnEffect : public HeroDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "HeroBurnEffect";
    ::EffectType EffectType() const override { return ::EffectType::Burn; }
};

class HeroAcidEffect : public HeroDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "HeroAcidEffect";
    ::EffectType EffectType() const override { return ::EffectType::Acid; }
};

class HeroArcherAcidEffect : public HeroAcidEffect {
public:
    static constexpr std::string_view ClassName = "HeroArcherAcidEffect";
    ::EffectType EffectType() const override { return ::EffectType::ArcherAcid; }
};

/// Pain: a queue of coming ticks, first = next. A timed pain holds one tick per turn and
/// drops each as it is dealt; a permanent one holds five and deals them round. The thick-fur
/// passive deepens every coming tick instead of laying a second pain. The coming damage is
/// previewed on the hero: the next tick and the sum of the queue.
class HeroPainEffect : public HeroDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "HeroPainEffect";
    static constexpr int INFINITE_DURATION_DAMAGE_TICKS_SIZE = 5;
    static constexpr std::string_view PlatformTemplate = "Prefabs/CoreGame/ActiveSkill/ThickFurPlatform";
    static constexpr engine::Vec3 heroPainOffset{0, -0.5f, 0};

    ::EffectType EffectType() const override { return ::EffectType::Pain; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void DamageTarget() override;
    void OnEffectRemoved() override;

    /// The count back to its duration and `damage` added to every coming tick.
    void AddDamageTickAndRefreshDuration(float damage);
    /// Previews `upcomingDamage` (the next tick) and `eventualDamage` (all coming ticks) on
    /// the hero.
    void SetExpectedDamage(float upcomingDamage, float eventualDamage);

    std::vector<float> damageTicks;
    /// The preview last given.
    float expectedUpcomingDamage = 0, expectedEventualDamage = 0;

private:
    void PreviewQueue();

    engine::Handle<engine::GameObject> painEffectPS;
};
