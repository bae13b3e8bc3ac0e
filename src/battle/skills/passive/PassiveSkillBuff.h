#pragma once
// The stat-buff passive families: skills that only change their own hero's numbers for the
// whole battle, from the battle's start, switched off and on by the passive rule.
//
// PassiveSkillBuff hands a copy of its whole parameter dictionary to one standing buff on its
// hero (PassiveHeroBuffEffect), which turns every skill key that differs from its bonus
// type's default into a bonus, so one skill can change several stats. Its ten catalogue
// skills differ only in their names and description values (PassiveSkillBuffOf).
//
// PassiveSkillStatBuff changes exactly one stat: "BonusType" names it and "Amount" gives the
// value, laid through one standing BuffEffectScript. Its six catalogue skills are empty
// subclasses: the stat comes from the data, not from the class.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class HeroData;
class HeroSkillBaseInfo;

/// The effects a skill put on its hero and has not taken off yet.
class SkillEffects {
public:
    void Add(Effect* effect);
    /// Removes each kept effect from its carrier (those already gone are skipped), then forgets
    /// them all.
    void RemoveAll();
    /// The kept effects still attached.
    size_t LiveCount() const;

private:
    std::vector<engine::Handle<Effect>> effects_;
};

class PassiveSkillBuff : public PassiveSkill {
public:
    /// The PassiveSkill initialisation, then "EffectDescription", "IconKey" and "EffectType"
    /// written into the skill's own parameters for its buff.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The buff comes into force as the battle starts.
    void OnGameStart() override;

    /// The text the buff shows; empty in the base.
    virtual std::string effectDescription() const { return {}; }
    virtual std::string iconKey() const { return "Default"; }
    virtual ::EffectType effectType() const { return ::EffectType::Buff; }

    /// The localized "SKILL_DESC_PassiveHeroBuffEffect".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    const SkillEffects& BuffEffects() const { return buffEffects; }

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    SkillEffects buffEffects;
};

/// One value of a buff skill's description: (offset + sign x the cumulative parameter), shown
/// in percent (with the 10 threshold) or plain, with colour tags.
struct BuffDescriptionValue {
    std::string_view key;
    float offset = 0;
    float sign = 1;
    bool percent = false;
};

/// The text of "SKILL_DESC_<skillId>" filled with `values` read from `cumulativeParameters`
/// (default 0 each).
std::string BuffSkillDescription(std::string_view skillId, std::span<const BuffDescriptionValue> values,
                                 const engine::Dictionary& cumulativeParameters);

/// A catalogue skill of the PassiveSkillBuff family: `Self` names its id (`Id`) and its
/// description values (`Values`).
template <class Self>
class PassiveSkillBuffOf : public PassiveSkillBuff {
public:
    /// The localized "SKILL_NAME_" + the skill id.
    std::string effectDescription() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int /*skillLevel*/,
                                              const HeroData* /*heroData*/, const HeroScript* /*heroScript*/) {
        return BuffSkillDescription(Self::Id, Self::Values, cumulativeParameters);
    }
};

/// "SKILL_NAME_<id>", localized.
std::string LocalizedSkillName(std::string_view skillId);

template <class Self>
std::string PassiveSkillBuffOf<Self>::effectDescription() const {
    return LocalizedSkillName(Self::Id);
}

#define PASSIVE_SKILL_BUFF(Name, ...)                                                  \
    class Name final : public PassiveSkillBuffOf<Name> {                                \
    public:                                                                             \
        static constexpr std::string_view Id = #Name;                                  \
        static constexpr BuffDescriptionValue Values[] = {__VA_ARGS__};                 \
    };

PASSIVE_SKILL_BUFF(PassiveSkillDurability, {"Durability"})
PASSIVE_SKILL_BUFF(PassiveSkillAccuracy, {"LaunchWidthMult", 1, -1, true}, {"AimerDispersionMult", 1, -1, true})
PASSIVE_SKILL_BUFF(PassiveSkillBallFrenzy, {"BallBonusMult", -1, 1, true}, {"DurabilityMult", 1, -1, true})
PASSIVE_SKILL_BUFF(PassiveSkillRecklessDamage, {"BallDamageMult", -1, 1, true}, {"AimerDispersion"})
PASSIVE_SKILL_BUFF(PassiveSkillPrecisionStrike, {"CritChance", 0, 1, true}, {"CritRate", 0, 1, true})
PASSIVE_SKILL_BUFF(PassiveSkillMaxUses, {"MaxUsesAdd"})
PASSIVE_SKILL_BUFF(PassiveSkillHPMult, {"HPMult", -1, 1, true})
PASSIVE_SKILL_BUFF(PassiveSkillDurabilityMult, {"DurabilityMult", -1, 1, true})
PASSIVE_SKILL_BUFF(PassiveSkillCritChance, {"CritChance", 0, 1, true})
PASSIVE_SKILL_BUFF(PassiveSkillCritRate, {"CritRate", 0, 1, true})
#undef PASSIVE_SKILL_BUFF

class PassiveSkillStatBuff : public PassiveSkill {
public:
    /// The PassiveSkill initialisation, then the stat: a missing or None "BonusType" logs "Bad
    /// Parameter Stat Key for PassiveSkillStatBuff" and leaves the skill without one, so it
    /// never puts anything in force.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;

    /// "SKILL_DESC_PassiveSkillStatBuff<type>" with the cumulative "Amount" formatted by type.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// "EFFECT_DESC_<type>" with the level's own "Amount".
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    std::optional<::BonusType> bonusTypeStat;
    float statBuffAmount = 0;
    const SkillEffects& BuffEffects() const { return buffEffects; }

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    SkillEffects buffEffects;
    std::shared_ptr<HeroSkillSource> heroSkillSource;
};

class PassiveSkillStatBuffBlockChance final : public PassiveSkillStatBuff {};
class PassiveSkillStatBuffBlockRate final : public PassiveSkillStatBuff {};
class PassiveSkillStatBuffCritChance final : public PassiveSkillStatBuff {};
class PassiveSkillStatBuffCritRate final : public PassiveSkillStatBuff {};
class PassiveSkillStatBuffDamageBase final : public PassiveSkillStatBuff {};
class PassiveSkillStatBuffHPBase final : public PassiveSkillStatBuff {};
