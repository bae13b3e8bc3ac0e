#pragma once
// The passives that count battle events and, on reaching their count, grow a stat buff on
// their hero or give it a few turns of a buff or of mana:
//
// PassiveSkillChainReaction: every walking bomber killed (not one that blew itself up) flies a
// cooldown trail to the owner, taking "CooldownReduction" turns off each of its active skills,
// and on arrival stacks a "BonusType" buff of "Amount" per stack, up to "MaxStacks". Using the
// owner's first active skill spends the stacks. A hero without active skills leaves it inert.
//
// PassiveSkillDestructiveForce: "ActivationCount" kills within one player turn (the player turn
// and the enemy turn after it) add a stack of the "BonusType" buff, up to "MaxStacks"; the kill
// count starts again after each stack and at each player turn, the stacks at the owner's death.
//
// PassiveSkillElfBounce: the "ActivationCount"-th ball hit on an enemy in a turn gives the owner
// "Duration" turns of a buff ("BonusType" one of the damage multipliers) or, with no bonus type,
// of "Amount" mana a turn; a second trigger while it lasts refreshes it.
//
// The chain reaction's trail and stacks and the elf bounce's count do not depend on the owner's
// state: they go on while it is stunned, silenced or asleep. The destructive force counts only
// while the passive is in force.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class ActiveSkill;
class BallHitInfo;
class Effect;

class PassiveSkillChainReaction final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillChainReaction";
    static constexpr float TrailSeconds = 0.5f;
    static constexpr const char* CooldownIcon = "HourglassGeneric";

    /// The PassiveSkill initialisation; with an active skill on the owner, the buff parameters,
    /// the badge and the completion listener; nothing more without one.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    /// A walking bomber's death (not its own doing) sends the cooldown trail.
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;

    /// {0} "CooldownReduction"; {1} "Amount" x 100; {2} the bonus name; {3} the largest buff.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int StackCount() const { return stackCount; }
    /// The stacked buff now on the owner; null without one.
    Effect* Buff() const { return buff.Get(); }

private:
    /// The trail landed: one more stack while there is room.
    void AddStack();
    void OnActiveSkillComplete(HeroScript* hero, ActiveSkill* skill);

    engine::Dictionary buffParams;
    engine::Handle<ActiveSkill> firstActiveSkill;
    engine::Handle<Effect> buff;
    int stackCount = 0;
    engine::Subscription skillComplete_;
};

class PassiveSkillDestructiveForce final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillDestructiveForce";

    /// The PassiveSkill initialisation, the buff parameters, the badge and the owner's
    /// effect-removed listener.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    /// The kills of a turn count from here.
    void OnTurnStartPlayer() override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;

    /// {0} "ActivationCount"; {1} "Amount" x 100; {2} the bonus name; {3} "MaxStacks".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int StackCount() const { return stackCount; }
    int KillCount() const { return killCount; }
    Effect* Buff() const { return buff.Get(); }

protected:
    /// The framework's switch-off, then the stacks start again from none.
    void OnHeroDeath(HeroScript* hero) override;

private:
    void AddStack();

    engine::Dictionary buffParams;
    engine::Handle<Effect> buff;
    int stackCount = 0;
    int killCount = 0;
    engine::Subscription effectRemoved_;
};

class PassiveSkillElfBounce final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillElfBounce";
    /// The least time between two trigger sounds.
    static constexpr float TriggerSoundPause = 0.15f;

    /// The PassiveSkill initialisation; "Duration" one more (the effect outlasts the turn it
    /// starts in); the effect's parameters from "BonusType"; the hit and effect listeners.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    /// The hits of a turn count from here.
    void OnTurnStartPlayer() override;
    void UnregisterHandlers() override;

    /// "SKILL_DESC_PassiveSkillElfBounce_Damage" or, with no bonus type, "..._ManaRegen".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int HitCount() const { return hitCount; }
    /// The buff or mana effect now on the owner; null without one.
    Effect* CurrentEffect() const { return effect.Get(); }
    /// Whether the bonus type names an effect this skill can give.
    bool GivesAnEffect() const { return !effectClass.empty(); }

private:
    void OnBallHitEnemy();
    void Trigger();

    engine::Dictionary effectParams;
    std::string_view effectClass;
    engine::Handle<Effect> effect;
    int hitCount = 0;
    std::vector<engine::Subscription> subscriptions_;
};
