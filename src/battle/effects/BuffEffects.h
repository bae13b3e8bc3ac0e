#pragma once
// Stat buffs and debuffs: effects that lay bonuses (src/model/Bonuses.h) on
// their carrier for as long as they last, and the enraged markers.
//
// BuffEffectScript lays one bonus, "BonusType" with "Amount", on a hero, the hero team, an
// enemy or a ball; the carrier's stats fold it at once and fold it out again when the effect
// goes. Whether it is a buff is the bonus type's rule for the amount, so one class is both the
// buff and the debuff of a stat. The bonuses are laid in Init, before the carrier's container
// decides; a buff the container refuses is destroyed without being removed, so the bonuses
// also come off when the component goes while its carrier stays.
//
// EnemyBuffEffect lays a bonus for each skill key of its parameters; EnragedOldEffect
// expresses rage as two stat buffs that outlive it; the enraged effects of today only mark
// their carrier (StatusEffects::IsEnraged).

#include <string>
#include <string_view>
#include <vector>

#include "src/battle/effects/Effect.h"
#include "src/model/Bonuses.h"

class HeroScript;

/// Registers every class of this file with the effect registry; start-up calls it once.
void RegisterBuffEffectClasses();

/// The bonuses an effect laid on its carrier, taken off again exactly once.
class LaidBonuses {
public:
    /// Lays a bonus through `owner` (a hero, the hero team, an enemy or a ball) and keeps it;
    /// false, and nothing laid, for any other carrier.
    bool Lay(IEffectable* owner, BonusType type, float amount);
    /// Takes every kept bonus off `owner` (nothing when it is gone) and forgets them.
    void TakeOff(IEffectable* owner);
    /// For the destruction hook of `effect`: takes the bonuses off when the effect goes on its
    /// own (a refused one) while its carrier stays; a carrier that goes takes them along.
    void TakeOffOnDestroy(const Effect& effect);
    bool Empty() const { return bonuses_.empty(); }

private:
    std::vector<BonusPtr> bonuses_;
};

/// Lays on `owner`, through `laid`, a bonus for every skill key of SkillKeysToBonusType present
/// in `parameters` whose value differs from its bonus type's default, in the table's order.
void LaySkillKeyBonuses(LaidBonuses& laid, IEffectable* owner, const engine::Dictionary& parameters);

/// What the bonus effects share: the bonuses come off at removal, or when the component goes
/// on its own (a refused effect).
class BonusEffect : public Effect {
public:
    void OnEffectRemoved() override;

protected:
    void OnDestroy() override;
    LaidBonuses laid;
};

class BuffEffectScript : public BonusEffect {
public:
    static constexpr std::string_view ClassName = "BuffEffectScript";
    static constexpr std::string_view BonusTypeKey = "BonusType";
    static constexpr std::string_view AmountKey = "Amount";

    /// Adds a permanent stat buff to `hero`, or folds it into the first permanent buff of the
    /// same bonus type, side (buff or debuff) and a compatible source, which is re-applied
    /// with the summed amount and keeps its identity; the summed amount is written into
    /// `parameters` as "Amount". Nothing for a "BonusType" that is None or no bonus type
    /// (logged by the conversion). The effect now carried, or null.
    static Effect* CreateOrRefreshBuffEffect(HeroScript* hero, const SourcePtr& source, EffectParameters parameters,
                                             bool removeOnSourceKilled);

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return Bonuses::IsBonusBuff(BonusType, BonusAmount); }
    /// The bonus type's name, ",", then the source's text form.
    std::string GetGroupingID() const override;
    /// The bonus type's name, "Debuff" before it for a debuff.
    std::string GetIconString() const override;
    /// "EFFECT_NAME_" then, for a debuff, "DEBUFF_", then the bonus type's name in upper case.
    std::string GetName() const override;
    std::string GetDescriptionString() const override;
    /// The base Init, then "BonusType" (MissingBonusType when absent, written into the
    /// parameters) and "Amount" (default: the type's default) laid on the carrier; "Unsupported type in BuffEffectScript" for a carrier
    /// that holds no bonuses.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    ::BonusType BonusType = ::BonusType::None;
    float BonusAmount = 0;

protected:
    /// The type written into the parameters as "BonusType" when they name none; None writes
    /// nothing.
    virtual ::BonusType MissingBonusType() const { return ::BonusType::None; }
};

/// Writes `type` into `parameters` as "BonusType" unless a type is named there already.
void NameBonusTypeWhenMissing(engine::Dictionary& parameters, BonusType type);
/// The icon of a bonus effect: the type's name, "Debuff" before it for a debuff.
std::string BonusEffectIcon(BonusType type, bool isBuff);
/// The name of a bonus effect: "EFFECT_NAME_", "DEBUFF_" for a debuff, the type's name in
/// upper case.
std::string BonusEffectName(BonusType type, bool isBuff);

/// A damage-taken change; a buff while its amount is not negative.
class DamageTakenMultEffect : public BuffEffectScript {
public:
    static constexpr std::string_view ClassName = "DamageTakenMultEffect";
    bool IsBuff() const override { return BonusAmount >= 0; }
};

/// A stat buff for standing still, always a buff.
class NoMoveBonusEffect : public BuffEffectScript {
public:
    static constexpr std::string_view ClassName = "NoMoveBonusEffect";
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    std::string GetDescriptionString() const override;
};

/// The dungeon's enemy scaling: one bonus per skill key of its parameters whose value differs
/// from its type's default.
class EnemyBuffEffect : public BonusEffect {
public:
    static constexpr std::string_view ClassName = "EnemyBuffEffect";
    struct Tags {
        static constexpr std::string_view EffectType = "EffectType";
        static constexpr std::string_view EffectDescription = "EffectDescription";
        static constexpr std::string_view IconKey = "IconKey";
    };

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    std::string GetDescriptionString() const override { return descriptionString; }
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    std::string descriptionString;
};

/// A passive skill's standing buff on its hero: one bonus per skill key of its parameters that
/// differs from its type's default, with the icon of "IconKey" (default "Default"), the text of
/// "EffectDescription" and the effect type of "EffectType" (default Buff); always a buff.
class PassiveHeroBuffEffect : public BonusEffect {
public:
    static constexpr std::string_view ClassName = "PassiveHeroBuffEffect";

    ::EffectType EffectType() const override { return effectType; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return iconKey; }
    std::string GetDescriptionString() const override { return descriptionString; }
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    ::EffectType effectType = ::EffectType::Buff;
    std::string iconKey;
    std::string descriptionString;
};

/// Marks an enraged carrier (StatusEffects::IsEnraged); what rage does lies with those who ask.
class EnragedMarkerEffect : public Effect {
public:
    ::EffectType EffectType() const override { return ::EffectType::Enraged; }
    std::string GetIconString() const override { return "Taunted"; }
    std::string GetDescriptionString() const override;
};

class EnemyEnragedEffect : public EnragedMarkerEffect {
public:
    static constexpr std::string_view ClassName = "EnemyEnragedEffect";
};

class HeroEnragedEffect : public EnragedMarkerEffect {
public:
    static constexpr std::string_view ClassName = "HeroEnragedEffect";
};

/// Rage as two permanent stat buffs on its own carrier, with its source and ended by the death
/// of that source: "DamageMult" more damage (DamageMultAdd) and "DamageReductionMult" less
/// damage taken (DamageTakenMult of 1 - it, to hundredths). Removing the rage leaves them.
class EnragedOldEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "EnragedOldEffect";
    ::EffectType EffectType() const override { return ::EffectType::EnragedOld; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Enraged"; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    float damageMult = 0;
    float damageReductionMult = 0;
    EffectParameters damageParameters, damageTakenParameters;
};
