#pragma once
// The passives that answer the use of skills and each shot:
//
// PassiveSkillBonusFromSkillUse: every active skill any hero uses adds a stack of the
// "BonusType" buff of "Amount" on its hero, up to "MaxStacks"; the stacks never fall. It is in
// force from its creation, not from the battle's start.
//
// PassiveSkillBonusRows: whenever its hero receives the shot or aimer buff of an active skill,
// it gets "Duration" turns of a hero buff made of the skill's own keys ("RowsToSpawn" and any
// other bonus key), while the battle waits for its creation.
//
// PassiveSkillActionBarReductionChance: at every shot each ball gets an effect that, with the
// chance "Chance" per enemy hit (at most "Triggers" times), pushes back the enemy's action bar
// by "Amount". Switched off, it takes the effects off the balls in flight; switched on again,
// the effects come back with the next shot.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class ActiveSkill;
class HeroSkillBaseInfo;

class PassiveSkillBonusFromSkillUse final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillBonusFromSkillUse";

    /// The base's battle handlers, then the listener of every active skill's use.
    void RegisterHandlers() override;
    void UnregisterHandlers() override;
    /// The PassiveSkill initialisation, the buff parameters and the badge; in force at once.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;

    /// {0} "Amount" in percent; {1} the bonus name; {2} the largest buff in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int CurrentStacks() const { return currentStacks; }
    Effect* CreatedEffect() const { return createdEffect.Get(); }

protected:
    /// Back in force with stacks and no buff (a death took it): the buff at the current stacks.
    void PutEffectInForce() override;

private:
    void OnActiveSkillUsed();
    void LayBuff();

    engine::Dictionary buffParams;
    engine::Handle<Effect> createdEffect;
    int currentStacks = 0;
    engine::Subscription skillUsed_;
};

class PassiveSkillBonusRows final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillBonusRows";

    /// The PassiveSkill initialisation, "EffectDescription" when the data has none, the badge
    /// and the owner's effect listeners.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void UnregisterHandlers() override;

    /// {0} "RowsToSpawn", {1} "Duration".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The hero buff last given; null once it ended.
    Effect* LastEffect() const { return effect.Get(); }

private:
    void OnEffectAdded(Effect* added);

    engine::Handle<Effect> effect;
    std::vector<engine::Subscription> subscriptions_;
};

class PassiveSkillActionBarReductionChance final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillActionBarReductionChance";

    void OnGameStart() override;
    /// The balls of a new shot: the effects of the last one come off, the new balls get
    /// theirs while the skill is in force.
    void OnBallsReady() override;

    /// {0} "Chance" in percent, {1} "Amount", {2} "Triggers" (1 when absent).
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// A line per key the level changes: "Chance" in percent, "Triggers" whole, the others as
    /// every skill shows them.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    /// The ball effects of this shot still on their balls.
    size_t LiveBallEffects() const { return ballEffects.LiveCount(); }

protected:
    void TakeEffectOutOfForce() override;

private:
    void LayOnBalls();

    SkillEffects ballEffects;
};
