#pragma once
// The tutorial battle's only active skill: whatever its design data names, the tutorial hero
// carries this area skill. A comet falls on the enemy the player picks and every enemy of the
// square around it ("Range" cells each way, 1 by default) takes a fixed 20 damage. It is the
// battle's own comet (button, pick, cell selector, grid and comet are the real ones) with what
// a lesson needs: no mana, no initial cooldown, the fixed damage, and a lesson target that
// every pick lands on while the skill lesson points at it.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/skills/active/AreaStrikeSkills.h"
#include "src/model/HeroSkillData.h"

class EnemyScript;
class StageCell;

namespace Tutorials {

class TutorialActiveSkillAoeDamage : public ActiveSkillAoeDamage {
public:
    static constexpr const char* Id = "TutorialActiveSkillAoeDamage";
    /// The hero's record of the skill: the server id its team copy carries it under.
    static constexpr std::string_view ServerSkillID = "Tutorial_Active";
    static constexpr float Damage = 20;
    /// The tutorial cooldowns: turns after a use before the skill is ready again, and at the
    /// battle's start (none: the lesson teaches it at the first turn).
    static constexpr int Cooldown = 2;
    static constexpr int InitialCooldown = 0;
    static constexpr int Range = 1;

    /// The record a tutorial hero's copy carries in place of its own active skills, level 1.
    static ::HeroSkillData Record();

    /// ActiveSkillAoeDamage::Init, then the square of "Range" and a ready skill.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Told of each aim the pick checks while a lesson target is set: whether it is over an
    /// enemy (the lesson's marker lights up) or not.
    using AimHeard = std::function<void(bool overEnemy)>;
    /// Every pick lands on `enemy` while it lives; null lets picks land where they are made.
    void SetLessonTarget(EnemyScript* enemy, AimHeard heard = {});
    /// The comet skill's test; reports the aim while a lesson target is set.
    bool IsValidTarget(ITarget* target) const override;
    /// The comet skill's square; while a lesson target is set, an aim at any enemy previews
    /// the square of the lesson's enemy, where the comet will fall.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    EnemyScript* LessonTarget() const { return lessonTarget_.Get(); }

protected:
    void Activate() override;
    float StrikeDamage() const override { return Damage; }

private:
    /// The cell of the lesson's enemy while it lives, else null.
    StageCell* LessonCell() const;

    engine::Handle<EnemyScript> lessonTarget_;
    AimHeard aimHeard_;
};

/// Adds the tutorial skill to the battle's skill classes (the composition calls it once).
void RegisterTutorialSkillClasses();

}  // namespace Tutorials
