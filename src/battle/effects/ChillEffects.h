#pragma once
// Chill: more damage taken (DamageTakenMultAdd by "Amount") for as long as it lasts. On a
// hero it is a status that can only be a damage-taken debuff; on an enemy it is the arctic
// ground's stat debuff, whose bonus type the caller may name ("BonusType").

#include <string>
#include <string_view>

#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"

class HeroChilledEffect : public HeroStatusEffect {
public:
    static constexpr std::string_view ClassName = "HeroChilledEffect";

    ::EffectType EffectType() const override { return ::EffectType::Chilled; }
    /// "Debuff" followed by the bonus type's name.
    std::string GetIconString() const override;
    /// "EFFECT_NAME_DEBUFF_" followed by the bonus type's name in upper case.
    std::string GetName() const override;
    std::string GetDescriptionString() const override;
    /// "BonusType" written into the parameters when missing, the status Init, then the bonus
    /// of "Amount" (default: the type's default) laid on the hero.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    const ::BonusType bonusType = ::BonusType::DamageTakenMultAdd;
    float bonusAmount = 0;

protected:
    void OnDestroy() override;

private:
    LaidBonuses laid_;
};

class HeroArcherChilledEffect : public HeroChilledEffect {
public:
    static constexpr std::string_view ClassName = "HeroArcherChilledEffect";
    ::EffectType EffectType() const override { return ::EffectType::ArcherChilled; }
};

class EnemyChilledEffect : public BuffEffectScript {
public:
    static constexpr std::string_view ClassName = "EnemyChilledEffect";

    ::EffectType EffectType() const override { return ::EffectType::Chilled; }
    bool IsBuff() const override { return false; }
    std::string GetIconString() const override { return "Submerged"; }
    std::string GetDescriptionString() const override;

protected:
    ::BonusType MissingBonusType() const override { return ::BonusType::DamageTakenMultAdd; }
};
