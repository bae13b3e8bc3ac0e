#pragma once
// The wizard's guard: a taunt that takes the blows meant for chosen heroes rather than drawing chosen
// enemies.
//
// WizardGuardTauntEffect sits on the guard. Every enemy attack whose hero pick falls on a
// guarded hero is turned onto the guard (a redirect hook, as every taunt), and each attack so
// taken over is lowered once, in the guard's pre-damage stage, by "DamageReductionMult" of the
// guard's maximum HP (never below 0). An attack aimed at the guard in the first place is not
// lowered. WizardGuardRedirectionEffect marks a guarded hero and announces its end, so the
// guard's owner can let that hero go.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/TauntEffects.h"

class EnemyAbility;
class EnemyScript;
class HeroScript;
class TargetHitInfo;

/// Registers every class of this file with the effect registry; start-up calls it once.
void RegisterWizardGuardEffectClasses();

class WizardGuardTauntEffect : public TauntingEffect {
public:
    static constexpr std::string_view ClassName = "WizardGuardTauntEffect";

    std::string GetIconString() const override { return "WizardGuardTaunt"; }
    std::string GetDescriptionString() const override;
    /// The taunt's Init, then "DamageReductionMult" (0), the pre-damage handler and the
    /// target-change listener.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
    void UnregisterHandlers() override;
    /// The guard, for an enemy attack whose target is a guarded hero; else null.
    ITarget* ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) override;

    void AddTarget(HeroScript* hero);
    void RemoveTarget(HeroScript* hero);
    bool IsGuarding(const HeroScript* hero) const;
    bool GuardsNobody() const;

    float damageReductionMult = 0;

private:
    void OnTargetChanged(EnemyScript* enemy, EnemyAbility* ability, ITarget* from, ITarget* to);
    void OnPreDamage(HeroScript* guard, TargetHitInfo& hitInfo, const SourcePtr& source);

    engine::Handle<HeroScript> heroScript;
    std::vector<engine::Handle<HeroScript>> guarded_;
    std::vector<std::pair<engine::Handle<EnemyScript>, engine::Handle<EnemyAbility>>> redirectedAttacks;
    engine::Subscription targetChanged_, preDamage_;
};

class WizardGuardRedirectionEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "WizardGuardRedirectionEffect";

    ::EffectType EffectType() const override { return ::EffectType::AbsorbDamage; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "WizardGuardRedirection"; }
    std::string GetDescriptionString() const override;
    /// The base removal, then EffectRemovedDelegate with the hero.
    void OnEffectRemoved() override;

    engine::Event<HeroScript*> EffectRemovedDelegate;
};
