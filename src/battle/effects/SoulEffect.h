#pragma once
// The souls a hero holds: a permanent buff on the hero that counts the souls (stacks) its
// soul-steal passive brings, up to "MaxStacks" (default 100), and gives the heroes beside it
// (never itself) a skill-damage bonus of "BuffDamageMult" (default 0.2) per stack, until a
// soul flare spends them. The bonuses are stat buffs on those heroes, rebuilt whenever the
// count changes or one of them rises again; they go with the souls.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class SoulEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "SoulEffect";
    struct SoulEffectDefaultParams {
        static constexpr float SpellPowerPerStack = 0.2f;
        static constexpr int MaxStacks = 100;
    };

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Soul"; }
    /// "EFFECT_DESC_Soul" with the bonus in percent ("0.##").
    std::string GetDescriptionString() const override;
    /// The base Init, no stacks, then "BuffDamageMult" and "MaxStacks".
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnHeroResurrect(HeroScript* hero) override;

    /// One more soul, up to the cap; the effect shows in the list from the first.
    void AddStack();
    /// Spends every soul; the effect leaves the list.
    void RemoveAllStacks();
    int StackCount() const { return stackCount_; }
    /// The bonus effect this effect gives `hero` now, or null.
    Effect* BonusOn(const HeroScript* hero) const;

    float spellPowerPerStack = SoulEffectDefaultParams::SpellPowerPerStack;
    int maxStacks = SoulEffectDefaultParams::MaxStacks;

protected:
    void OnDestroy() override;

private:
    void RebuildBonuses();

    int stackCount_ = 0;
    std::vector<engine::Handle<HeroScript>> heroesToBuff_;
    std::vector<std::pair<engine::Handle<HeroScript>, engine::Handle<Effect>>> spellPowerBuffEffects_;
};
