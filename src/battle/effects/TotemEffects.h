#pragma once
// The effects that give a totem its power. A TotemEffect is laid, permanent, on the totem
// itself by the totem's landing and ends when the totem is destroyed. A ControlledTotemEffect
// is run once per player turn by the totem sub-phase (TotemSubphaseController), in the group of
// its TotemEffectType: it registers when attached, unregisters when removed, and reports each
// run's end through Complete, also when its totem is destroyed mid-run, so its group never
// waits for a totem that is gone.
//
// A concrete controlled effect's Activate: return when it acted this turn already; otherwise
// mark the turn, call the base Activate, act, holding a wait handle of its totem, and call
// Complete exactly once when done, also when there is nothing to do.

#include "src/battle/effects/Effect.h"
#include "src/foundation/ZVEnum.h"

class HeroScript;
class TotemEnemyScript;

/// Registers the totem effects and the spawn-totem hero effect with the effect registry.
void RegisterTotemEffectClasses();
/// Registers the looks of the totem effects' bursts.
void RegisterTotemEffectTemplates();

/// The groups of the totem sub-phase, in the order they run.
ZV_ENUM(TotemEffectType, int, Stomp = 0, Lightning = 1, Rocksteady = 2, WindFury = 3)

class TotemEffect : public Effect {
public:
    bool IsBuff() const override { return true; }
    /// The group of the effect.
    virtual ::TotemEffectType TotemEffectType() const = 0;
    /// The base Init, then the owner as TotemOwner when it is a totem.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Its own totem's destruction ends the effect; any other enemy's is ignored.
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    /// The removal hook.
    virtual void OnTotemOwnerDestroyed();

    /// The owner when it is a totem, else null.
    TotemEnemyScript* TotemOwner() const { return totemOwner_.Get(); }
    /// The hero the totem works for: its placing skill's owner, else its HeroOwner, else
    /// (no placing skill) the battle's first living hero; null when none of these is there.
    HeroScript* TotemHero() const;
    /// The skill damage of TotemHero; 0 without one.
    float TotemSkillDamage(float baseDamageMult, float damageMult, float growthRate) const;
    /// The source of the totem's hits: its placing skill when it has one, else the effect's.
    SourcePtr TotemDamageSource() const;

private:
    engine::Handle<TotemEnemyScript> totemOwner_;
    /// Compared with destroyed enemies only, never followed: the owner may be going.
    const EnemyScript* ownerIdentity_ = nullptr;
};

class ControlledTotemEffect : public TotemEffect {
public:
    /// Opens a run: raises the battle's OnTotemUsed.
    virtual void Activate();
    /// Ends the run: the sub-phase hears of it, then the battle's OnTotemComplete.
    virtual void Complete();
    /// Registers with the sub-phase.
    void OnEffectAttached() override;
    /// The base removal, then unregisters.
    void OnEffectRemoved() override;
    /// The removal, then Complete when a run was under way.
    void OnTotemOwnerDestroyed() override;
    /// A new turn: the effect may act again.
    void OnTurnStartEnemy() override { activatedThisTurn = false; }

    bool isTriggeringEffect = false;
    bool activatedThisTurn = false;

protected:
    /// A run under way completes; the registration goes.
    void OnDestroy() override;

private:
    bool registered_ = false;
};
