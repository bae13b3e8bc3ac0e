#pragma once
// The base of every hero active skill. This build holds what the hero in battle calls: the
// usability test, the start through manual targeting or at once, and the cancel. Cooldown
// counting, limited uses, completion with its mana spend and the targeting view come with
// the active skills themselves; until then a skill is never on cooldown and never spends
// its uses.

#include <algorithm>
#include <vector>

#include "src/battle/presentation/CellSelectorProperties.h"
#include "src/battle/skills/active/HeroSkill.h"

class ITarget;

class ActiveSkill : public HeroSkill {
public:
    /// False while on cooldown, while the owner is dead, stunned or silenced, while the hero
    /// team's charge is below ManaCost, when HealthCost is not below the owner's HP, or when
    /// the limited uses are spent.
    virtual bool CanUseActiveSkill() const;
    /// Starts the skill: raises OnTargetingStarted(owner, this) first when it needs targets,
    /// then runs Activate.
    virtual void UseActiveSkill();
    /// Raises OnActiveSkillCancelled(owner, this) and makes the skill ready again.
    virtual void FireActiveSkillCancelledDelegate();

    /// Turns of cooldown left; 0 = ready.
    int GetCooldown() const { return CurrentCooldown; }
    /// Takes `cooldownReduction` turns off the cooldown, never below ready. (The cooldown
    /// event and the icon over the skill button come with cooldown counting.)
    void ReduceCooldown(int cooldownReduction) { CurrentCooldown = std::max(CurrentCooldown - cooldownReduction, 0); }
    /// Whether the skill's targets are chosen by hand.
    virtual bool NeedsTargeting() const { return false; }

    // ---- what manual targeting asks of the skill ----
    /// Whether the skill's targets are heroes (the selector then follows the hero row).
    virtual bool IsHeroTargetSkill() const { return false; }
    /// Whether the skill accepts the pointed target; none in the base.
    virtual bool IsValidTarget(ITarget* /*target*/) const { return false; }
    /// The highlight square for the pointed target: the whole board while all-enemy targeting
    /// is open, the team's row while all-hero targeting is, a hero box at a hero, an enemy's
    /// footprint at its view centre, else one cell at the target.
    virtual CellSelectorProperties GetCellSelectorProperties(ITarget* target) const;
    /// What the skill would affect were `target` chosen; the target alone in the base.
    virtual std::vector<ITarget*> GetTargets(ITarget* target) const;

    int CurrentCooldown = 0;
    /// Uses taken this battle (checked against maxUses when that is above 0).
    int UsesCount = 0;

protected:
    /// The skill's own action; nothing in the base.
    virtual void Activate() {}
};
