#pragma once
// Passive skills that strengthen the owner or the whole team through effects on heroes, or
// shorten the owner's active-skill cooldown:
// - PassiveSkillEnchantedFocus: a stat buff on the owner growing with the "NonEssential"
//   enemies on the board, up to "MaxStacks" of them.
// - PassiveSkillEvadeChanceAndDamage: standing evasion and base-damage buffs on every hero.
// - PassiveSkillFirstContact: standing evasion on every hero, and a push-back chance on the
//   first ball of every shot.
// - PassiveSkillIceShards: a timed stat buff on the owner for each kill of its assassination
//   skill.
// - PassiveSkillManaOverflow: a stat buff or a heal over time on the owner while the team's
//   charge is at or above "ActivationCount".
// - PassiveSkillLuckyQuiver: a chance to take a turn off the owner's first active skill's
//   cooldown when a debuffed enemy is killed.
//
// The stack count of EnchantedFocus is recounted from the enemies it tracks at every change;
// the team buffs are kept as one list and taken off whole before they are laid again.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"

class ActiveSkill;

/// Registers the classes of this file.
void RegisterHeroBuffSkillClasses();

class PassiveSkillEnchantedFocus final : public StandingPassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnEnemySpawned(EnemyScript* enemy) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    int StackCount() const { return stackCount; }
    /// The buff on the owner now, or null.
    Effect* CurrentBuff() const { return currentBuff.Get(); }

    /// {0} (Amount - 1) in percent, {1} the bonus name, {2} (Amount - 1) x MaxStacks in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void PutEffectInForce() override;
    /// Switched off, the buff keeps its last amount.
    void TakeEffectOutOfForce() override {}

private:
    /// The tracked enemies still on the board, clamped to 0 .. MaxStacks.
    void RecountStacks();
    void ApplyBuff();
    void RemoveBuff();

    engine::Dictionary buffParams;
    engine::Handle<Effect> currentBuff;
    int stackCount = 0;
    EnemyHandleSet trackedObjectsOnField;
};

class PassiveSkillEvadeChanceAndDamage final : public StandingPassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;

    /// {0} "EvadeChance", {1} "DamageMult", each in percent with two decimals, green.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Level 1 both lines, 2, 4, 6 evasion, 3, 5, 7 damage; any other level logs and is empty.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { buffEffects.RemoveAll(); }

private:
    engine::Dictionary evadeChanceParams;
    engine::Dictionary damageMultParams;
    std::shared_ptr<HeroSkillSource> skillSource;
    SkillEffects buffEffects;
};

class PassiveSkillFirstContact final : public StandingPassiveSkill {
public:
    static constexpr std::string_view BallEffectClassName = "PushbackChanceBallEffect";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnBallsReady() override;

    float EvasionAmount() const;

    /// Empty without "EvadeChance"; else {0} ActivateChance x 100, {1} EvadeChance x 100, green.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Level 1 both lines, 2, 4, 6, 8 the push-back line, 3, 5, 7 the evasion line.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { buffEffects.RemoveAll(); }

private:
    engine::Dictionary evasionChanceParams;
    int pushbackEffectDuration = 1;
    SkillEffects buffEffects;
};

class PassiveSkillIceShards final : public PassiveSkill {
public:
    static constexpr std::string_view AssassinateSkillId = "ActiveSkillAssassinate";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    /// The timed buffs of this skill still on the owner.
    size_t BuffCount() const { return createdEffects.LiveCount(); }

    /// {0} Amount, {1} the bonus name, {2} Duration.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Switched off, the buffs stay until their turns run out.
    void TakeEffectOutOfForce() override {}

private:
    engine::Dictionary buffParams;
    SkillEffects createdEffects;
};

class PassiveSkillManaOverflow final : public StandingPassiveSkill {
public:
    static constexpr std::string_view HealEffectClassName = "HealOverTimeEffectScript";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    /// The effect on the owner now, or null.
    Effect* CreatedEffect() const { return createdEffect.Get(); }

    /// "_Permanent" or "_Temporary": {0} ActivationCount, {1} the amount or the heal, {2} the
    /// bonus name or the heal's name.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Switched off, the effect waits for the next change of the charge.
    void TakeEffectOutOfForce() override {}
    void OnHeroResurrected(HeroScript* hero) override;

private:
    void OnChargeChanged(int charge);

    engine::Dictionary buffParams;
    engine::Handle<Effect> createdEffect;
    std::vector<engine::Subscription> chargeSubscriptions_;
};

class PassiveSkillLuckyQuiver final : public PassiveSkill {
public:
    static constexpr std::string_view HourglassIcon = "HourglassGeneric";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnEnemyKilled(EnemyScript* enemy, const SourcePtr& source) override;

    /// {0} ActivationChance x 100.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    engine::Handle<ActiveSkill> heroActiveSkill;
};
