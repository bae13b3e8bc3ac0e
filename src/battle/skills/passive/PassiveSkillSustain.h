#pragma once
// Passive skills that shield, heal or keep their heroes alive:
// - PassiveSkillSpellShield: at battle start part of the owner's hit points become a spell
//   shield; every active skill the owner uses adds to it, up to a cap.
// - PassiveSkillUndyingResolve: the owner survives its first killing blow, and heals over time
//   while below a share of its health.
// - PassiveSkillWeakenedSpirit: the owner heals over time while enough enemies are below a
//   share of their health.
// - PassiveSkillRepair: each player turn the hero nearest the launch point heals a share of
//   its health and may be cleansed.
//
// The conditions are read afresh at each change (the owner's health, the enemies still
// standing below the threshold), never from a count kept since an earlier event, so a hero
// healed, an enemy gone without a health change or a passive switched off and on never leaves
// a heal running that should not.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/model/Bonuses.h"

class ActiveSkill;
class SpellShieldEffect;

/// Registers the classes of this file.
void RegisterSustainSkillClasses();

class PassiveSkillSpellShield final : public PassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// One frame after the start the shield is built.
    void OnGameStart() override;
    void UnregisterHandlers() override;

    /// The owner's shield, or null once it went.
    SpellShieldEffect* Shield() const;
    /// The hit-point bonus that took the shield's share off the owner, or null.
    const BonusPtr& HpBonus() const { return hpBonus; }
    float AmountPerSkillUse() const { return amountPerSkillUse; }

    /// "SKILL_DESC_PassiveSkillSpellShield": {0} "MaxShieldMult", {1} "Amount", in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void ScheduleActivation();
    /// Builds the shield from the owner's max HP as it is now; a rebuild replaces the share
    /// the last build gave, so the start's shield always matches the current max HP.
    void ActivateShield();
    void OnOwnerEffectAdded(Effect* effect);
    void OnOwnerEffectRemoved(Effect* effect);
    void OnActiveSkillUsed(HeroScript* hero);

    engine::Dictionary effectParams;
    engine::Handle<SpellShieldEffect> shield;
    BonusPtr hpBonus;
    float startingShield = 0;
    float amountPerSkillUse = 0;
    bool isStageLoaded = false;
    bool isShieldActivated = false;
    engine::RoutineHandle activation;
    std::vector<engine::Subscription> subscriptions_;
};

/// What the two heal-over-time passives share: one heal effect on the owner, laid while the
/// skill is in force and its condition holds, taken off when either ends.
class HealWhilePassiveSkill : public StandingPassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The heal effect in force, or null.
    Effect* HealEffect() const { return healthRegenEffect.Get(); }

protected:
    /// Whether the heal belongs on the owner now, besides the passive rule.
    virtual bool ConditionHolds() const = 0;
    /// Lays or takes off the heal to match the rule and the condition.
    void Refresh();
    void PutEffectInForce() override { Refresh(); }
    void TakeEffectOutOfForce() override { RemoveHeal(); }

private:
    void RemoveHeal();

    engine::Dictionary healHOTParams;
    engine::Handle<Effect> healthRegenEffect;
};

class PassiveSkillUndyingResolve final : public HealWhilePassiveSkill {
public:
    /// The base, the health listener and the owner's death prevention.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    /// "SKILL_DESC_PassiveSkillUndyingResolve": {0} "HealthThreshold", {1} "BaseHealMult" x
    /// "HealMult", in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// The owner's health now below "HealthThreshold" of its max HP.
    bool ConditionHolds() const override;

private:
    engine::Subscription hpChanged_;
};

class PassiveSkillWeakenedSpirit final : public HealWhilePassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;

    /// The non-pawn enemies standing below the threshold now. O(tracked).
    int EnemiesBelowThreshold() const;
    bool AreRequiredEnemiesBelowThreshold() const { return EnemiesBelowThreshold() >= requiredCount; }

    /// "SKILL_DESC_PassiveSkillWeakenedSpirit": {0} "ActivationCount", {1} "HealthThreshold"
    /// x 100, {2} the heal.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    bool ConditionHolds() const override { return AreRequiredEnemiesBelowThreshold(); }

private:
    void OnEnemyHPChanged(EnemyScript* enemy, float currentHP, float maxHP);
    bool IsBelow(const EnemyScript& enemy) const;

    EnemyHandleSet trackedEnemies;
    int requiredCount = 1;
    engine::Subscription enemyHpChanged_;
};

class PassiveSkillRepair final : public StandingPassiveSkill {
public:
    struct PassiveSkillRepairTags {
        static constexpr std::string_view HealMult = "HealMult";
        static constexpr std::string_view ActivateChance = "ActivateChance";
    };
    struct PassiveSkillRepairDefaultValues {
        static constexpr float HealMult = 0.05f;
        static constexpr float ActivationChance = 0.05f;
    };
    static constexpr std::string_view HealTemplate = "ParticleSystem/Enemies/Effect/Heal";
    /// How near the launch point the healed hero stands.
    static constexpr float Reach = 10;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnTurnStartPlayer() override;

    float repairHealMult = PassiveSkillRepairDefaultValues::HealMult;
    float repairChance = PassiveSkillRepairDefaultValues::ActivationChance;

    /// The intro line, then the heal and cleanse lines of the keys present.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

private:
    /// Heals the hero nearest the launch point, and may cleanse it.
    void Repair();
};
