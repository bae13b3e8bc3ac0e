#pragma once
// The potion skills: a hero drinks or throws a potion, at once and without targeting, limited
// to "MaxUses" a battle when that is 1 or more. Every potion shares one skeleton
// (PotionSkill::Activate): the commit with the quick summon animation, the activation effect
// and the dark screen, the potion's work (Brew), and the completion VISUALS_DURATION later.
//
//   ActiveSkillHealingPotion   heals every living hero by the owner's skill heal (a poisoned
//                              hero gains nothing); needs the owner hurt and not poisoned
//   ActiveSkillCooldownPotion  cuts the owner's other active skills' cooldowns by "Amount"
//                              (whole turns); needs one of them on cooldown
//   ActiveSkillDamagePotion    a HeroBuffEffect of "DamageMultAdd" for "BuffDuration" turns
//   ActiveSkillPowerUpPotion   a HeroBuffEffect of "PowerUpMultAdd" for "BuffDuration" turns
//   ActiveSkillCelestialPotion a HeroBuffEffect of "RowsToSpawn" for "BuffDuration" turns
//   ActiveSkillCleansePotion   removes the owner's status debuffs and heals it over
//                              "BuffDuration" turns; needs a status debuff or missing HP
//   ActiveSkillSnakeOilPotion  only the show
//
// A buff potion hands the HeroBuffEffect a copy of its parameters, so every bonus key in them
// (SkillKeysToBonusType) is a bonus of the owner for the buff's turns.

#include <string>
#include <string_view>

#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/audio/SoundEnum.h"

class HeroData;

class PotionSkill : public ActiveSkill {
public:
    /// Seconds from the drink to the use's completion.
    static constexpr float VISUALS_DURATION = 0.8f;
    /// Seconds a potion effect stays on a hero.
    static constexpr float PotionEffectSeconds = 2;
    static constexpr const char* SkillEffectFolder = "ParticleSystem/Heroes/Skills/";
    /// The file names of the potion effects under the skill's folder.
    static constexpr const char* PotionEffectName = "/PotionPS";
    static constexpr const char* CooldownEffectName = "/CooldownPS";
    static constexpr const char* HealEffectName = "/HealOnce";

    /// The base Init, then the potion effect's template path from the skill id.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;

    /// The potion effect's template: the skill's folder and the class's file name.
    const std::string& PotionEffectPath() const { return potionEffectPath_; }

protected:
    /// The skeleton: commit, activation effect, dark screen, Brew, completion after
    /// VISUALS_DURATION (cancelled with the battle).
    void Activate() override;
    /// The potion's own work.
    virtual void Brew() = 0;
    /// The file name of the potion effect under the skill's folder.
    virtual const char* EffectName() const { return PotionEffectName; }
    /// The potion effect on `hero`'s view for PotionEffectSeconds.
    void SpawnPotionEffect(HeroScript& hero) const;
    /// The potion effect on the owner and `sound`.
    void ShowOnOwner(SoundEnum sound) const;
    /// A HeroBuffEffect on the owner for `turns` with a copy of the skill's parameters; none
    /// for turns 0 (the effect system refuses it).
    void BuffOwner(int turns) const;
    /// "BuffDuration" (0 when missing), with "Buff duration is invalid: {0}" logged when below 1
    /// and `complain`.
    int ReadBuffDuration(bool complain) const;

private:
    std::string potionEffectPath_;
};

class ActiveSkillHealingPotion : public PotionSkill {
public:
    /// The base's test, the owner not poisoned and below its maximum HP.
    bool CanUseActiveSkill() const override;
    /// "SKILL_DESC_ActiveSkillHealingPotion": BaseHealMult x HealMult in percent, MaxUses.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void Brew() override;
    const char* EffectName() const override { return HealEffectName; }
};

class ActiveSkillCooldownPotion : public PotionSkill {
public:
    /// The base's test and another active skill of the owner with a cooldown of 1 or more.
    bool CanUseActiveSkill() const override;
    /// "SKILL_DESC_ActiveSkillCooldownPotion": Amount as a whole number, MaxUses.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void Brew() override;
    const char* EffectName() const override { return CooldownEffectName; }
};

/// The names that tell the damage and power-up potions apart.
struct DamagePotionKeys {
    static constexpr std::string_view Bonus = "DamageMultAdd";
    static constexpr std::string_view EffectDescription = "EFFECT_DESC_DamageBase";
    static constexpr std::string_view LevelDescription = "SKILL_DESC_ActiveSkillDamagePotion";
};
struct PowerUpPotionKeys {
    static constexpr std::string_view Bonus = "PowerUpMultAdd";
    static constexpr std::string_view EffectDescription = "EFFECT_DESC_PowerUpBonus";
    static constexpr std::string_view LevelDescription = "SKILL_DESC_ActiveSkillPowerUpPotion";
};

/// A potion that buffs its owner with one bonus key (`Keys::Bonus`), described in its
/// parameters at Init.
template <class Keys>
class BonusPotionSkill final : public PotionSkill {
public:
    /// The base Init, "BuffDuration" (logged when below 1) and "EffectDescription" (unless the
    /// parameters hold one): `Keys::EffectDescription` with the bonus in percent.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// `Keys::LevelDescription`: the bonus in percent, BuffDuration, MaxUses.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int buffDuration = 0;

protected:
    void Brew() override;
};

// Both are made in PotionSkills.cpp.
extern template class BonusPotionSkill<DamagePotionKeys>;
extern template class BonusPotionSkill<PowerUpPotionKeys>;
using ActiveSkillDamagePotion = BonusPotionSkill<DamagePotionKeys>;
using ActiveSkillPowerUpPotion = BonusPotionSkill<PowerUpPotionKeys>;

class ActiveSkillCelestialPotion : public PotionSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// "SKILL_DESC_ActiveSkillCelestialPotion": RowsToSpawn, BuffDuration, MaxUses.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int buffDuration = 0;

protected:
    /// The buff on the owner, the potion effect on every living hero.
    void Brew() override;
};

class ActiveSkillCleansePotion : public PotionSkill {
public:
    static constexpr std::string_view HealAmountKey = "HealAmount";
    /// The base's test, and the owner carries a status debuff or misses HP.
    bool CanUseActiveSkill() const override;
    /// "SKILL_DESC_ActiveSkillCleansePotion": BaseHealMult x HealMult in percent, BuffDuration,
    /// MaxUses.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// The status debuffs go; a heal over time of the first use's heal for "BuffDuration"
    /// turns follows (none, with the logged error, when that is below 1).
    void Brew() override;
};

class ActiveSkillSnakeOilPotion : public PotionSkill {
public:
    /// In the menus (a hero record) "SKILL_DESC_ActiveSkillSnakeOilPotion_Meta" with a new
    /// boast each time (10 to 99, shown as hundreds of percent) and MaxUses (without a limit,
    /// "SKILL_DESC_ActiveSkillSnakeOilPotion_MetaUnlimited", which names none); in battle
    /// "SKILL_DESC_ActiveSkillSnakeOilPotion_Core".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void Brew() override;
};

/// Registers the potion skills with the skill registry and the description look-up.
void RegisterPotionSkillClasses();
/// Registers the potion effects' templates (each potion's folder) and the hourglass's.
void RegisterPotionSkillTemplates();
