#pragma once
// The healing skills: active skills that restore the heroes.
//
// ActiveSkillHealAllHOT heals every living hero at once, by a heal lobbed from its hero to
// each, and leaves a HealOverTimeEffectScript on each that heals as much again at the start
// of every player turn for "Duration" turns. A poisoned hero gets no heal on arrival but the
// heal over time all the same; dead heroes get nothing.
//
// ActiveSkillMultiTargetHealAndCleanse heals and cleanses one chosen living hero and, by the
// smaller "SecondaryHealMult", the heroes in the slots beside it, a second after the cast.
//
// ActiveSkillResurrect brings one chosen dead hero back with "HealMult" of its maximum HP and
// none of the effects it had; it cannot be used while no hero is dead, so it never spends
// its mana on nothing.
//
// Every heal amount is FormulasModel's skill heal of the owner at the moment of use.

#include <string>
#include <vector>

#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/ActiveSkill.h"

class HeroData;

class ActiveSkillHealAllHOT : public ActiveSkill {
public:
    static constexpr const char* HealImpactPath = "ParticleSystem/Heroes/HeroHealPS";
    static constexpr const char* HealTrailPath = "ParticleSystem/Heroes/Skills/ActiveSkillHealAllHOT/AS_HealTrail";
    static constexpr const char* HealFirePath = "ParticleSystem/Heroes/Skills/ActiveSkillHealAllHOT/AS_HealFirePS";
    /// Seconds of the heals' flight, and from their launch to the use's completion.
    static constexpr float VISUALS_DURATION = 0.8f;
    /// Seconds the heal impact stays on a hero.
    static constexpr float ImpactSeconds = 2;

    /// Every hero of the battle, whatever the argument.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override { return target != nullptr; }
    bool IsHeroTargetSkill() const override { return true; }
    /// The localized tooltip with the duration and the heal as a short HP number.
    std::string GetToolTipDesc() const override;

    /// The localized "SKILL_DESC_ActiveSkillHealAllHOT" with "Duration" and the heal.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// What every heal over time of a use is given: "HealAmount", written at each use.
    EffectParameters healHOTParams = std::make_shared<engine::Dictionary>();

protected:
    /// Acts at once: the heals leave, and the use completes VISUALS_DURATION later.
    void Activate() override;

private:
    /// A heal's arrival at `hero`.
    void OnHealArrived(HeroScript& hero, float heal);
};

class ActiveSkillMultiTargetHealAndCleanse : public ActiveSkill {
public:
    static constexpr const char* BeamPath = "ParticleSystem/Heroes/Skills/ActiveSkillMultiTargetHealAndCleanse/MainCleanseBeam";
    static constexpr const char* HealEffectPath = "ParticleSystem/Heroes/HeroHealPS";
    static constexpr const char* CleanseEffectPath = "ParticleSystem/Heroes/HeroCleansePS";
    static constexpr float BEAM_DESTROY_TIME = 5.0f;
    /// Seconds from the cast to the heals.
    static constexpr float EFFECT_DELAY = 1.0f;
    static constexpr float EffectSeconds = 2;

    /// The target when it is a living hero, and its living neighbours.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A living hero.
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    /// The localized tooltip with the primary and the secondary heal as short HP numbers.
    std::string GetToolTipDesc() const override;

    /// The localized "SKILL_DESC_ActiveSkillMultiTargetHealAndCleanse" with both heals and
    /// "MaxUses".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Cleanses the living `hero`'s cleansable debuffs, then heals it by `amount`; nothing for
    /// a missing or dead one.
    void HealAndCleanse(HeroScript* hero, float amount);

protected:
    /// The pick of one living hero.
    void Activate() override;

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
};

class ActiveSkillResurrect : public ActiveSkill {
public:
    /// The base's test, and some hero of the battle is dead.
    bool CanUseActiveSkill() const override;
    /// A dead hero.
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    /// The localized tooltip with "HPMult" in percent.
    std::string GetToolTipDesc() const override;

    /// The localized "SKILL_DESC_ActiveSkillResurrect" with "HPMult" x 100.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// The pick of one dead hero.
    void Activate() override;

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
};

/// Registers the healing skills with the skill registry and the description look-up.
void RegisterHealingSkillClasses();
