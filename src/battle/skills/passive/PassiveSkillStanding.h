#pragma once
// Passive skills that keep a buff or an effect on their owner or its team, for the whole
// battle or while a board condition holds:
// - PassiveSkillClearPath: a buff while at most "ActivationCount" enemies stand in the bottom
//   "Rows" rows; the enemies there are followed through the watched cells' enter and exit
//   events.
// - PassiveSkillEasyPrey: a buff while at least "ActivationCount" enemies carry a debuff.
// - PassiveSkillCriticalMass: damage and critical chance for every hero.
// - PassiveSkillDwarvenDefender: block chance, and enemy attacks on weak neighbours are drawn
//   to the owner (an IChangeTarget in Targeting's redirect list while in force).
// - PassiveSkillDeflect: a ranged-attack deflection effect on the owner and its neighbours.
// - PassiveSkillCritBounce: a critical-bounce effect on the owner for the whole battle.
// - PassiveSkillComet: a comet effect each time the owner gains a shot or aimer buff.
//
// The conditional two keep their counts as sets of enemy handles and recount them at each
// change (an enemy that went without an event never stays counted), and decide afresh at
// every change whether the buff belongs on the owner; the buff itself is one kept effect, so
// no sequence of switches lays it twice.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/foundation/Formatting.h"

class EnemyScript;
class GridObject;
class IEffectable;
class StageCell;

/// Registers the standing-buff, damage-reaction and hero-buff passive classes.
void RegisterStandingAndReactionSkillClasses();

/// What the standing, reaction and hero-buff passives share.
namespace PassiveSkillKit {
/// {"BonusType": type, "Amount": amount}, the parameters of a stat buff.
engine::Dictionary StatBuffParams(BonusType type, float amount);
/// A copy of `parameters` for an effect of its own.
std::shared_ptr<engine::Dictionary> CopyOf(const engine::Dictionary& parameters);
/// SoundEnum::PassiveSkillBasicTrigger on the effects group.
void PlayBasicTrigger();
/// The localized "SKILL_BONUS_NAME_" + the type's name.
std::string BonusName(BonusType type);
using ZVTool::Green;
/// `fraction` in percent, highlighted, with one decimal below 10%.
std::string DescPercent(float fraction);
/// `value` to hundredths, halves to the even neighbour (0.125 gives 0.12, 0.135 gives 0.14).
float RoundToHundredths(float value);
/// The "Amount" of a stat buff's parameters; 0 without one.
float AmountOf(const engine::Dictionary& buffParameters);
/// Shows `owner`'s passive badge with the icon of `skillId`; nothing without an owner.
void InitBadge(HeroScript* owner, const std::string& skillId);
/// Pulses `owner`'s passive badge, fading to inactive.
void PulseBadge(HeroScript* owner);
/// How a standing effect is laid: ended by its source's death, listed in the effect list, and
/// what runs once when the effect's creation is done (a battle wait's release).
struct StandingOptions {
    bool removeOnSourceKilled = false;
    bool showInUI = true;
    std::function<void()> onComplete;
};
/// A standing (permanent) effect of `type` on `target` with a copy of `parameters`, shown with
/// its view icon; null without a target or when refused. The options' onComplete runs once
/// either way.
Effect* LayStanding(std::string_view type, IEffectable* target, std::shared_ptr<Source> source,
                    const engine::Dictionary& parameters, StandingOptions options = {});
}  // namespace PassiveSkillKit

/// A passive whose effect comes into force as the battle starts.
class StandingPassiveSkill : public PassiveSkill {
public:
    void OnGameStart() override;
};

/// The enemies a skill counts, held weakly; gone ones drop out of every count.
class EnemyHandleSet {
public:
    /// Adds the enemy once; false when it was there already.
    bool Add(EnemyScript* enemy);
    /// Removes the enemy; false when it was not there.
    bool Remove(const EnemyScript* enemy);
    bool Contains(const EnemyScript* enemy) const;
    /// The members still alive and on the board. O(members).
    std::vector<EnemyScript*> Live() const;
    void Clear() { enemies_.clear(); }

private:
    std::vector<engine::Handle<EnemyScript>> enemies_;
};

class PassiveSkillClearPath final : public PassiveSkill {
public:
    /// The PassiveSkill initialisation and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;
    /// The passive rule's test, and at most "ActivationCount" enemies in the watched band.
    bool CanHoldBuff() const;
    /// The enemies now recorded in the band.
    int EnemiesInBand() const { return int(enemiesInBand.Live().size()); }

    /// {0} "ActivationCount", {1} "Rows", {2} "Amount" x 100, {3} the bonus name.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    void OnCellEnter(GridObject* gridObject);
    void OnCellExit(GridObject* gridObject);
    /// Puts the buff in force or takes it out as the band and the owner now allow.
    void Evaluate();

    EnemyHandleSet enemiesInBand;
    SkillEffects buff;
    std::vector<engine::Subscription> cellSubscriptions_;
};

class PassiveSkillEasyPrey final : public StandingPassiveSkill {
public:
    /// The PassiveSkill initialisation and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnEnemyCreated(EnemyScript* enemy) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;
    /// Whether the buff is on the owner now.
    bool HoldsBuff() const { return buff.LiveCount() > 0; }

    /// {0} "ActivationCount", {1} "Amount" (x 100 with "%" unless StartingBalls), {2} the bonus
    /// name.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void PutEffectInForce() override { Evaluate(); }
    void TakeEffectOutOfForce() override { Evaluate(); }

private:
    void Watch(EnemyScript* enemy);
    void OnEnemyEffectChanged(const Effect* effect);
    void Evaluate();

    /// One watched enemy and its listeners.
    struct Watched {
        engine::Handle<EnemyScript> enemy;
        std::vector<engine::Subscription> subscriptions;
    };
    std::vector<Watched> watched;
    SkillEffects buff;
};

class PassiveSkillCriticalMass final : public StandingPassiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;

    float DamageBuffAmount() const;
    float CritBuffAmount() const;

    /// "SKILL_DESC_PassiveSkillCriticalMass" (empty without "DamageMult"): {0} the team damage
    /// text, {1} "CritChance" x 100, both green.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Level 1 both lines; 4 and 7 the critical line; 2, 3, 5, 6, 8 to 10 the damage line.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { buffs.RemoveAll(); }

private:
    engine::Dictionary damageBuffParams;
    engine::Dictionary critBuffParams;
    SkillEffects buffs;
};

class PassiveSkillDwarvenDefender final : public StandingPassiveSkill, public IChangeTarget {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    /// The owner, for an enemy attack ability on a living protected neighbour at or below
    /// "HealthThreshold" of its maximum HP; null otherwise.
    ITarget* ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) override;

    /// {0} "HealthThreshold" x 100, {1} "BlockChance" x 100.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    engine::Dictionary blockBuffParams;
    std::vector<engine::Handle<HeroScript>> protectedHeroes;
    SkillEffects blockBuff;
    bool inRedirectList = false;
};

class PassiveSkillDeflect final : public PassiveSkill {
public:
    static constexpr std::string_view EffectClassName = "DeflectRangedAttacksEffect";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;

    /// {0} "ActivationChance" x 100, {1} "DamageReductionMult" x 100, {2} "Duration".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override {
        effects.RemoveAll();
        deflections_.clear();
    }
    void OnHeroResurrected(HeroScript* hero) override;

private:
    void Protect(HeroScript* hero);

    engine::Dictionary deflectParams;
    std::vector<engine::Handle<HeroScript>> neighbours;
    SkillEffects effects;
    /// Each deflection pulses the badge.
    std::vector<engine::Subscription> deflections_;
};

class PassiveSkillCritBounce final : public PassiveSkill {
public:
    static constexpr std::string_view EffectClassName = "CritBounceHeroEffect";

    /// The PassiveSkill initialisation and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;

    /// {0} "CritChance", {1} "CritChanceMax", as percentages.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// The effect is laid once and stays: the passive rule does not take it off.
    void TakeEffectOutOfForce() override {}

private:
    bool laid = false;
};

class PassiveSkillComet final : public PassiveSkill {
public:
    static constexpr std::string_view EffectClassName = "CometEffect";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    /// Whether `effect` is one of the shot- or aimer-changing hero buffs.
    static bool IsShotOrAimerEffect(const Effect* effect);

    /// {0} "Duration", {1} the skill damage text, {2} "AreaX", {3} "AreaY".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void OnOwnerEffectAdded(Effect* effect);
    void OnOwnerEffectRemoved(Effect* effect);

    engine::Handle<Effect> currentComet;
    std::vector<engine::Subscription> ownerSubscriptions_;
};
