#pragma once
// The chain and lightning skills besides the chain lightning itself (ChainLightningSkill.h):
//
// ActiveSkillPercentMaxHPDamageChain: a projectile flies to the enemy the player picked, then
// each enemy of a chain drawn from it (the draw holding the most health of MaxAttemptCount
// random chains, each neighbour within "Range" cells of the last) loses a share of its current
// health, 0.2 s apart. The chain of an enemy is drawn the first time the player aims at it in
// a use and stays fixed until the use commits or is cancelled, so the preview is what is hit.
//
// ActiveSkillLightningConductor: the hero charges itself; for "Duration" turns its
// LightningConductorEffect strikes the weakest enemies at each player turn's end. The effect
// gets the parameters of the skill's set-up, never later changes of its fields.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/battle/skills/active/ActiveSkill.h"

class ActiveSkillPercentMaxHPDamageChain final : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillPercentMaxHPDamageChain";
    /// The keys of the skill's own parameters.
    struct ActiveSkillPercentMaxHpDamageChainTags {
        static constexpr std::string_view NumChainTargets = "TargetCount", Range = "Range",
                                          PercentageHpDamageMult = "PercentageHpDamageMult";
    };
    /// Their defaults.
    struct ActiveSkillPercentMaxHpDamageChainValues {
        static constexpr int NumChainTargets = 3, Range = 2;
        static constexpr float PercentageHpDamageMult = 0.5f;
    };
    static constexpr const char* psTemplate = "ParticleSystem/Enemies/Effect/AttackSlice";
    /// Seconds between the hits of neighbouring chain members.
    static constexpr float ChainDelay = 0.2f;
    static constexpr int MaxAttemptCount = 100;

    /// The base, then the three parameters.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The target is, or is a cell holding, an enemy.
    bool IsValidTarget(ITarget* target) const override;
    /// An empty cell alone; for an enemy (or its cell) its chain, drawn on first ask.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// The base, then every drawn chain is forgotten.
    void FireActiveSkillCancelledDelegate() override;
    /// "SKILL_TOOLTIP_" + id with the chain's further enemies and the share in percent.
    std::string GetToolTipDesc() const override;

    /// What a member loses: its current HP x the share, rounded up, at least 1 (1 for a
    /// product that is not finite).
    static float ChainDamage(float currentHp, float share);

    int numChainTargets = ActiveSkillPercentMaxHpDamageChainValues::NumChainTargets;
    int range = ActiveSkillPercentMaxHpDamageChainValues::Range;
    float percentageHpDamageMult = ActiveSkillPercentMaxHpDamageChainValues::PercentageHpDamageMult;

    /// The player's choice: the chain of its first target is hit.
    void OnTargetsSelected(const std::vector<ITarget*>& targets);

protected:
    void Activate() override;

private:
    using Chain = std::vector<engine::Handle<EnemyScript>>;

    /// The member's hit; the last one completes the skill.
    void HitMember(engine::Handle<EnemyScript> member, bool last);

    /// The chains drawn during the current pick, by their first enemy.
    mutable std::vector<std::pair<engine::Handle<EnemyScript>, Chain>> targetToListDict;
};

class ActiveSkillLightningConductor final : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillLightningConductor";

    /// The base, then the effect's parameters from the parsed fields.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    /// "SKILL_TOOLTIP_" + id with the duration, the short skill damage and the targets.
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Filled once at set-up; every use hands a copy to its effect.
    engine::Dictionary effectParams;

    /// The player's choice: the effect goes on the chosen hero.
    void OnTargetsSelected(const std::vector<ITarget*>& targets);

protected:
    void Activate() override;
};

/// Registers the chain and lightning skills (active and passive) and the effect only they
/// create; RegisterPassiveSkillClasses calls it once.
void RegisterChainSkillClasses();
/// The looks the chain skills spawn by path; once at start-up.
void RegisterChainSkillTemplates();
