#pragma once
// Two small mechanisms of the stat-buff passives:
//
// PassiveSkillStacks: each mining charge destroyed (not one that blew itself up) adds a stack of
// an HPMultAdd buff of "Amount" per stack to the living hero with the lowest HP that still has
// room below "MaxStacks" (ties drawn at random). A hero's stacks end with its death, so one
// brought back starts again from none. The stacks stay on the heroes while the skill is off;
// only new ones wait for it.
//
// PositionPassiveSkill: a base for passives that act only from given hero slots ("Positions",
// a list of slot indexes; none means every slot).
//
// RegisterStackingSkillClasses registers these and the counting, damage-sharing and skill-use
// passives (PassiveSkillCounting.h, PassiveSkillDamageSharing.h, PassiveSkillSkillUse.h).

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class Effect;

/// Whether `effect` is still among its carrier's effects: a removed one keeps its carrier until
/// its component goes at the frame's end. O(carrier's effects).
bool IsAttached(const Effect* effect);

/// Registers the stacking, counting, damage-sharing and skill-use passives; start-up calls it
/// once, through RegisterPassiveSkillClasses.
void RegisterStackingSkillClasses();

class PassiveSkillStacks final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillStacks";

    /// The PassiveSkill initialisation, the buff parameters, the badge and the battle's
    /// hero-death listener.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void UnregisterHandlers() override;

    /// {0} the per-stack text of "SKILL_BONUS_NAME_HPMultAdd", {1} the largest rise.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The stacks `hero` holds now; 0 for none.
    int StackCount(const HeroScript* hero) const;
    /// The buff on `hero`; null for none.
    Effect* StackEffect(const HeroScript* hero) const;

private:
    struct EffectStack {
        engine::Handle<HeroScript> hero;
        engine::Handle<Effect> effect;
        int stackCount = 0;
    };

    EffectStack* StackOf(const HeroScript* hero);
    const EffectStack* StackOf(const HeroScript* hero) const;
    void AddPassiveStack(HeroScript* hero);
    void OnHeroDied(HeroScript* hero);

    std::vector<EffectStack> createdEffectStacks;
    engine::Subscription heroDied_;
};

class PositionPassiveSkill : public PassiveSkill {
public:
    /// The PassiveSkill initialisation, then "Positions" (a non-number entry is logged and
    /// skipped).
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// True with no positions, else whether the owner's hero slot is one of them.
    bool PositionCheck() const;
    const std::set<int>& Positions() const { return positions; }

protected:
    std::set<int> positions;
};
