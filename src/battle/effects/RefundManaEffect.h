#pragma once
// The leader skill's mana refund: while it is on a hero, each active skill that hero completes
// gives, with the chance "ActivationChance" and 1 s later, the skill's mana cost back to the
// hero team, with a burst over the mana bar.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/battle/effects/Effect.h"

class ActiveSkill;

class RefundManaEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "RefundManaEffect";
    static constexpr double RefundDelaySeconds = 1;
    /// The burst over the mana bar with each refund, at the HUD frame + ManaBarFwooshOffset.
    static constexpr const char* ManaBarFwoosh = "ParticleSystem/Heroes/Skills/LeaderSkillHuman/ManaBarFwoosh";
    static constexpr engine::Vec3 ManaBarFwooshOffset{1.908f, -0.2521f, -2.0f};

    ::EffectType EffectType() const override { return ::EffectType::RefundMana; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "RefundMana"; }
    /// The localized "EFFECT_DESC_RefundManaEffect" with the chance in percent ("0.##").
    std::string GetDescriptionString() const override;
    /// The base Init, then "ActivationChance" (default 0) and the battle's skill completions.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    float activationChance = 0;

private:
    void OnActiveSkillComplete(HeroScript* hero, ActiveSkill* skill);

    engine::Subscription skillComplete_;
};
