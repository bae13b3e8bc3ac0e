#pragma once
// The base of every hero passive skill (and of the leader skills). A passive skill is never
// used: it lives on its hero for the whole battle and keeps an effect in force (a bonus, a
// buff, a listener) while it is enabled. The base owns the rule that switches every passive
// off while its hero is dead, stunned, asleep or silenced and on again when that ends.
//
// The effect is put in force by PutEffectInForce and taken out by TakeEffectOutOfForce,
// which a subclass overrides; ApplyPassiveEffect and RemovePassiveEffect wrap them and keep
// `isPassiveActive` true exactly while the effect is in force. The rule can switch a skill
// off twice (two stuns, a death while stunned) or try to switch it on twice; only the first
// of each pair reaches the subclass, so a passive switched off and on again never holds its
// buff twice.

#include <vector>

#include "engine/core/Event.h"
#include "src/battle/skills/active/HeroSkill.h"

class Effect;

class PassiveSkill : public HeroSkill {
public:
    /// The HeroSkill initialisation, then the hero handlers (RegisterHeroScriptHandlers) and
    /// the card and activation animations. A subclass that overrides it calls this first.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base's battle handlers, then the hero handlers.
    void UnregisterHandlers() override;

    /// Puts the effect in force unless it is already; sets isPassiveActive.
    void ApplyPassiveEffect();
    /// Takes the effect out of force unless it is out already; clears isPassiveActive.
    void RemovePassiveEffect();
    /// False while the owner is dead, stunned (Stun or Sleep) or silenced. True without an
    /// owner.
    bool CanUsePassiveSkill() const;
    /// ApplyPassiveEffect when CanUsePassiveSkill allows it.
    void TryEnablePassiveSkill();
    /// Stun, Silence and Sleep switch a passive off; nothing else does.
    static bool IsDisablingEffect(const Effect* effect);

    /// True while the effect is in force.
    bool IsPassiveActive() const { return isPassiveActive; }

protected:
    /// What the skill puts in force; nothing in the base. Runs only while it is out of force.
    virtual void PutEffectInForce() {}
    /// Undoes exactly what PutEffectInForce did. Runs only while it is in force.
    virtual void TakeEffectOutOfForce() {}
    /// The disabling rule's answer to a switch-off: RemovePassiveEffect.
    virtual void OnHeroPassiveSkillDisabled();
    /// The owner died: the skill switches off.
    virtual void OnHeroDeath(HeroScript* hero);
    /// A hero came back: the owner's skill switches on again when nothing else holds it off.
    virtual void OnHeroResurrected(HeroScript* hero);

private:
    /// With an owner: its effect-added, effect-removed and death events and the battle's
    /// resurrection. Nothing without one.
    void RegisterHeroScriptHandlers();
    /// The skill-unlocked card and the activation, one hero slot after another.
    void PlayEntranceAnimations();

    bool isPassiveActive = false;
    std::vector<engine::Subscription> heroSubscriptions_;
};
