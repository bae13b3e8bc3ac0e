#pragma once
// The leader skill's mana refund: while it is on a hero, each active skill that hero completes
// gives, with the chance "ActivationChance" and 1 s later, the skill's mana cost back to the
// hero team.

#include <string_view>

#include "engine/core/Event.h"
#include "src/battle/effects/Effect.h"

class ActiveSkill;

class RefundManaEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "RefundManaEffect";
    static constexpr double RefundDelaySeconds = 1;

    ::EffectType EffectType() const override { return ::EffectType::RefundMana; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    /// The base Init, then "ActivationChance" (default 0) and the battle's skill completions.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    float activationChance = 0;

private:
    void OnActiveSkillComplete(HeroScript* hero, ActiveSkill* skill);

    engine::Subscription skillComplete_;
};
