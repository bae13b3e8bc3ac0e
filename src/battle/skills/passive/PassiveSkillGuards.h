#pragma once
// Passive skills that change whom the enemies attack:
// - PassiveSkillRedirectAttack: a chance that an enemy ability aimed at another hero turns to
//   the owner, a standing damage reduction and one revival of the owner.
// - PassiveSkillWizardsGuard: every hero that uses an active skill is guarded for a few turns;
//   enemy attacks on it turn to the owner, who takes them with a reduction.
// - PassiveSkillTauntChanceOnKill: more hit points for every hero, and a chance that a ball
//   kill taunts every enemy of the victim's kind onto the owner.
//
// Each takes part in Targeting's redirect hooks (HeroTargets.h), either itself or through the
// taunt effects it lays (TauntEffects.h, WizardGuardEffects.h). All three follow the passive
// rule: dead, stunned, asleep or silenced, the owner redirects nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class ActiveSkill;
class EnemyScript;
class TauntingEffect;
class WizardGuardRedirectionEffect;
class WizardGuardTauntEffect;

/// Registers the redirection, damage-taken and sustain passive classes.
void RegisterProtectionSkillClasses();

class PassiveSkillRedirectAttack final : public PassiveSkill, public IChangeTarget {
public:
    struct PassiveSkillRedirectAttackTags {
        static constexpr std::string_view Chance = "Chance";
        static constexpr std::string_view DamageReduction = "DamageReduction";
        static constexpr std::string_view DamageMult = "DamageMult";
        static constexpr std::string_view Charges = "Charges";
        static constexpr std::string_view HealMult = "HealMult";
    };

    /// The base, the parameters, the standing reduction, the revival, and the redirect hook,
    /// which stays for the whole battle.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    /// The owner, drawn afresh at each pick with "Chance", for an enemy ability aimed at
    /// another hero while the skill is in force; null otherwise.
    ITarget* ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) override;

    float enemyAttackRedirectChance = 0;
    float damageReductionMult = 1;
    float resurrectionCharges = 1;
    float resurrectionHealMult = 1;
    /// The reduction buff's parameters: a damage-taken multiplier of "DamageReduction".
    engine::Dictionary damageReductionEffectParams;
    engine::Dictionary resurrectionEffectParams;
    const SkillEffects& Buffs() const { return skillEffects; }

    /// The sentences of the keys present: chance, reduction, revival.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Levels 3, 6, 9 the reduction, 10 the revival, others the chance.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    /// The reduction stays while the owner is held off; only the redirect stops.
    void PutEffectInForce() override;

private:
    SkillEffects skillEffects;
    bool inRedirectList = false;
};

class PassiveSkillWizardsGuard final : public PassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnTurnEndPlayer() override;
    void UnregisterHandlers() override;

    /// The owner's guard, or null while nobody is guarded.
    WizardGuardTauntEffect* GuardEffect() const;
    /// The heroes guarded now.
    std::vector<HeroScript*> GuardedHeroes() const;

    /// "SKILL_DESC_PassiveSkillWizardsGuard": {0} "Duration", {1} "DamageReductionMult" x 100.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void TakeEffectOutOfForce() override { EndGuard(); }

private:
    void OnActiveSkillUsed(HeroScript* hero, ActiveSkill* skill);
    void Guard(HeroScript* hero);
    void OnGuardEnded(HeroScript* hero);
    /// Lets every guarded hero go and takes the guard off the owner.
    void EndGuard();

    struct Guarded {
        engine::Handle<HeroScript> hero;
        engine::Handle<WizardGuardRedirectionEffect> effect;
        engine::Subscription removed;
    };
    engine::Dictionary effectParams;
    std::vector<Guarded> redirectedHeroTable;
    engine::Handle<WizardGuardTauntEffect> wizardGuardTauntEffect;
    int guardTurns = 1;
    engine::Subscription skillUsed_;
};

class PassiveSkillTauntChanceOnKill final : public PassiveSkill {
public:
    struct PassiveSkillTauntChanceOnKillTags {
        static constexpr std::string_view ActivateChance = "ActivateChance";
        static constexpr std::string_view HPMult = "HPMult";
        static constexpr std::string_view Duration = "Duration";
    };
    struct PassiveSkillTauntChanceOnKillDefaultValues {
        static constexpr float Chance = 0;
        static constexpr float HPMult = 1;
        static constexpr int Turns = 1;
    };
    static constexpr std::string_view CastTemplate = "ParticleSystem/Heroes/ActiveSkills/TauntMonster";
    static constexpr std::string_view TauntTemplate = "ParticleSystem/Enemies/Effect/Taunt";
    /// Seconds the taunt takes per unit of distance from the owner.
    static constexpr float SecondsPerUnit = 0.175f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnTurnStartPlayer() override { tauntedThisTurn = false; }
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    /// The base's, then the taunt's wait is released.
    void UnregisterHandlers() override;

    float chance = 0;
    float hpMult = 1;
    int tauntTurns = 1;
    /// The taunting effect of the last taunt, or null.
    TauntingEffect* TauntEffect() const;
    const SkillEffects& HealthBuffs() const { return healBoostEffects; }
    /// Taunt routines still running.
    int numTauntedTargets = 0;
    bool tauntedThisTurn = false;

    /// "SKILL_DESC_PassiveSkillTauntChanceOnKill": {0} chance x 100, {1} turns, {2} HPMult x 100.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Levels 1, 3, 5, 7, 9 the health line, the others the taunt chance.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    /// The enemies a kill of `enemy` taunts: its pawn weight class, or its kind; no scenery.
    std::vector<EnemyScript*> GroupOf(EnemyScript* enemy) const;
    void Taunt(const std::vector<EnemyScript*>& group);
    void TauntOne(const engine::Handle<EnemyScript>& member,
                  const std::shared_ptr<std::vector<engine::Handle<EnemyScript>>>& taunted);

    engine::Dictionary healEffectParams;
    SkillEffects healBoostEffects;
    CoreGameController::WaitHandle complete;
    engine::Handle<TauntingEffect> tauntingEffect;
};
