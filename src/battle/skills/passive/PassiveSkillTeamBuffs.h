#pragma once
// Passive skills that grant stat buffs which stack on their owner or reach the whole team:
// - PassiveSkillManaSurge: each power-up collected adds a stack of damage and starting balls
//   to the owner, for "Duration" turns after the last stack; when the damage buff runs out the
//   stacks start again from none.
// - PassiveSkillNoMoveBonus: each player turn the owner ends in the column it stood in before
//   its last move adds a permanent stack of damage, up to "MaxStacks".
// - PassiveSkillSpellChain: the "ActivationCount"-th active skill completed in one player turn
//   gives every living hero a timed bonus.
// - PassiveSkillTeamCriticalBuff: standing critical chance and critical damage for every hero.
//
// The stacking two keep one buff per stat and replace it at each stack (Effect::ReapplyEffect
// keeps its identity), so no sequence of switches lays a stack twice.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"

class HeroSkillBaseInfo;

/// Registers the classes of this file and the potion purity passive.
void RegisterTeamBuffSkillClasses();

class PassiveSkillManaSurge final : public PassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    int StackCount() const { return stackCount; }
    /// The damage and the ball buffs of the current stacks, or null.
    Effect* CurrentBuff() const { return currentBuff.Get(); }
    Effect* CurrentSecondaryBuff() const { return currentSecondaryBuff.Get(); }

    /// {0} BuffDamageMult x 100, {1} BallBonus, {2} Duration, {3} MaxStacks.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Both switches forget the buffs in force; they stay on the owner until they run out.
    void PutEffectInForce() override { ForgetBuffs(); }
    void TakeEffectOutOfForce() override { ForgetBuffs(); }

private:
    void OnPowerUpCollected();
    void Trigger();
    void OnOwnerEffectRemoved(Effect* effect);
    void ForgetBuffs();

    engine::Dictionary buffParams;
    engine::Dictionary secondaryBuffParams;
    engine::Handle<Effect> currentBuff;
    engine::Handle<Effect> currentSecondaryBuff;
    int stackCount = 0;
    /// An active skill has started and not yet completed.
    bool skillUsed = false;
    std::vector<engine::Subscription> subscriptions_;
};

class PassiveSkillNoMoveBonus final : public PassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnTurnEndPlayer() override;

    int BonusStacks() const { return bonusStacks; }
    bool IsEnabled() const { return isEnabled; }
    /// The owner's NoMoveBonusEffect, or null.
    Effect* BuffEffect() const { return buffEffectScript.Get(); }

    /// {0} Amount in percent, {1} Amount x MaxStacks in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Switched on again, the stacks gathered so far come back at once (a skill already at its
    /// maximum would otherwise never regain them).
    void PutEffectInForce() override;
    /// The buff leaves the owner; the stack count stays.
    void TakeEffectOutOfForce() override;

private:
    void AddStack();
    /// Lays or replaces the buff at the current stack count.
    void LayBuff();

    bool isEnabled = false;
    int bonusStacks = 0;
    engine::Handle<Effect> buffEffectScript;
    engine::Dictionary buffParams;
};

class PassiveSkillSpellChain final : public PassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    void OnGameStart() override;
    void OnTurnEndPlayer() override;

    int ActiveSkillsUsedThisTurn() const { return activeSkillsUsedThisTurn; }
    /// The buff this skill gave `hero` and that is still on it, or null.
    Effect* BuffOf(const HeroScript* hero) const;

    /// {0} ActivationCount, {1} Amount x 100, {2} the bonus name, {3} Duration.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void OnActiveSkillComplete();
    void OnHeroEffectRemoved(const HeroScript* hero, const Effect* effect);

    struct Given {
        engine::Handle<HeroScript> hero;
        engine::Handle<Effect> buff;
        engine::Subscription removed;
    };
    engine::Dictionary buffParams;
    int activeSkillsUsedThisTurn = 0;
    std::vector<Given> heroEffectDict;
    engine::Subscription skillCompleteSubscription_;
};

class PassiveSkillTeamCriticalBuff final : public StandingPassiveSkill {
public:
    struct PassiveSkillTeamCriticalBuffTags {
        static constexpr std::string_view CritChance = "CritChance";
        static constexpr std::string_view CritRate = "CritRate";
    };

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;

    /// The amounts laid, to hundredths (halves to even).
    float CritChanceAmount() const { return critChance; }
    float CritRateAmount() const { return critRate; }

    /// The chance line and the rate line, each with a line break, for the keys present.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Levels 1 and 10 both lines; any other level the lines of the keys it changes.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { buffEffects.RemoveAll(); }

private:
    float critChance = 0;
    float critRate = 0;
    engine::Dictionary critChanceEffectParams;
    engine::Dictionary critRateEffectParams;
    SkillEffects buffEffects;
};
