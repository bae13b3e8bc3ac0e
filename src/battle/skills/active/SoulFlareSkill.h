#pragma once
// The soul flare spends the souls its hero has gathered (SoulEffect.h). The player picks a
// board cell below the top row; the souls fly there (SoulFlareLaunch.h) and two seconds later
// the enemy in the cell is struck, then the enemies on the four diagonals running "Distance"
// cells out from it, 0.3 s later per step. Each soul raises every hit by "DamageMultBonus"
// of the skill damage. The use completes with the first strike; the later ones land on the
// battle's clock, and once they have, and the battle's waits are over, the souls are spent.
// A hero without souls flares one soul for the plain skill damage. The hero's soul steal
// (PassiveSkillKills.h) gathers no soul from the pick until the souls are spent.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"

class PassiveSkillSoulSteal;
class SoulEffect;
class StageCell;

class ActiveSkillSoulFlare : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillSoulFlare";
    /// The souls' flight before the first strike, and the delay per diagonal step.
    static constexpr float FIRST_STRIKE_DELAY = 2;
    static constexpr float STEP_DELAY = 0.3f;
    /// Subtracted from the souls' ends: toward the camera, in front of the board.
    static constexpr engine::Vec3 locationOffsetVector{0, 0, 10};

    /// A board cell below the top row.
    bool IsValidTarget(ITarget* target) const override;
    /// The cell, the diagonals' cells and their enemies.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The hero's soul buff, found once and then kept; null without one.
    SoulEffect* GetSoulEffect();
    /// The damage of every hit of a use with `stacks` souls.
    float FlareDamage(int stacks) const;
    /// The hero's soul-steal passive, found once and then kept; null without one.
    PassiveSkillSoulSteal* GetSoulSteal();
    /// Spends the souls once the battle's waits are over and resumes the soul steal.
    void ClearSoulStacks();

protected:
    void Activate() override;

private:
    void Flare(const std::vector<ITarget*>& chosen);
    static engine::Routine Strike(ActiveSkillSoulFlare* self, engine::Handle<StageCell> start,
                                  std::vector<std::pair<engine::Handle<EnemyScript>, int>> others, int stacks,
                                  float damage);
    void Hit(ITarget* target, float damage);

    engine::Handle<SoulEffect> soulEffect_;
    engine::Handle<PassiveSkillSoulSteal> soulSteal_;
};
