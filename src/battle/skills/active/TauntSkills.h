#pragma once
// The taunt skills: active skills that draw the enemies' attacks onto their hero.
//
// A taunt is two effects (src/battle/effects/TauntEffects.h): a TauntingEffect on the hero,
// which holds the taunted enemies and redirects every hero pick of their abilities to the
// hero, and a TauntedEffect on each of them, which shows the taunt and ends with the hero's
// death. Both count their turns down on their own; the skill is over once they are laid.
//
// ActiveSkillTaunt and ActiveSkillArmouredTaunt taunt the whole board: the player confirms
// with one tap on it, the hero gets its buffs and its TauntingEffect at once, and the skull's
// bite reaches each enemy 0.175 s per unit of its distance from the hero, laying its
// TauntedEffect; the use completes when the farthest one has it (at once without any
// enemy). Taunt also makes the hero take less damage ("Amount") and heal the other heroes by
// part of the damage it takes ("HealMult", "Target"); ArmouredTaunt raises its base armour.
//
// ActiveSkillPullAndTaunt pulls one chosen non-boss enemy down to row 0 of the column
// nearest the hero and cuts its damage for a few turns.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/TauntMonster.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyScript;
class HeroSkillBaseInfo;

/// What Taunt and ArmouredTaunt share: the board-wide pick, the per-enemy bite and the hero
/// effects, with the hooks where they differ.
class TauntAllSkill : public ActiveSkill {
public:
    static constexpr int DEFAULT_TAUNT_DURATION = 1;
    static constexpr const char* CastTemplatePath = TauntMonster::TemplatePath;
    /// Seconds of the bite's travel per unit of distance.
    static constexpr float BiteSecondsPerUnit = 0.175f;
    /// The cast visual stands this much nearer the camera than the hero.
    static constexpr float CastDepthOffset = -10;

    /// Every enemy on the board, whatever the argument.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;

    int tauntDuration = DEFAULT_TAUNT_DURATION;
    /// Enemies whose bite has not arrived yet.
    int numTauntedTargets = 0;
    EffectParameters changeTargetEffectParams = std::make_shared<engine::Dictionary>();

protected:
    /// Offers the whole board; the confirmation runs OnTargetsSelected with every enemy.
    void Activate() override;
    /// The class's own effects on the hero, laid before the TauntingEffect.
    virtual void CreateHeroBuffs() = 0;
    /// The bite's sound as it leaves; silent here.
    virtual void PlayBiteSound() {}
    /// After `enemy` got its TauntedEffect; nothing here.
    virtual void OnEnemyTaunted(EnemyScript& /*enemy*/) {}
    /// A hero effect of the skill for `turns`: shown, with its view icon.
    void CreateHeroEffect(std::string_view type, int turns, const EffectParameters& parameters);

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
    /// Waits for the bite, lays the enemy's TauntedEffect and counts the enemy as done.
    static engine::Routine TauntEnemy(TauntAllSkill* self, engine::Handle<EnemyScript> enemy, float delay);
};

class ActiveSkillTaunt : public TauntAllSkill {
public:
    static constexpr const char* EnemyMarkPath = "ParticleSystem/Enemies/Effect/Taunt";

    /// The base Init, then "Amount", "HealMult", "Target" and "Duration" and the effect
    /// parameters made of them.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }

    /// The English text of the level's cumulative parameters.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// The one line of what `skillLevel` adds.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& heroSkillBaseInfo, int skillLevel);

    /// The multiplier of the damage the hero takes while taunting.
    float damageReductionMult = 0;
    /// "HealMult": the share of the damage the hero receives given to the others as healing;
    /// its own field, since the base's healMult defaults to 1 and this one to 0.
    float tauntHealMult = 0;
    std::string healTarget;
    int damageReductionDuration = DEFAULT_TAUNT_DURATION;
    int healBuffDuration = DEFAULT_TAUNT_DURATION;
    EffectParameters damageReductionEffectParams = std::make_shared<engine::Dictionary>();
    EffectParameters healEffectParams = std::make_shared<engine::Dictionary>();

protected:
    void CreateHeroBuffs() override;
    void PlayBiteSound() override;
    void OnEnemyTaunted(EnemyScript& enemy) override;
};

class ActiveSkillArmouredTaunt : public TauntAllSkill {
public:
    struct ActiveSkillArmouredTauntTags {
        static constexpr std::string_view Duration = "Duration";
        static constexpr std::string_view ArmourBase = "ArmourBase";
    };
    struct ActiveSkillArmouredTauntDefaultValues {
        static constexpr float ArmourBase = 40;
        static constexpr int Duration = 1;
    };

    /// The base Init, then "ArmourBase" and "Duration" and the armour parameters.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool IsValidTarget(ITarget* target) const override { return target != nullptr; }

    /// The localized "SKILL_DESC_ActiveSkillArmouredTaunt" with the duration and the armour.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    float armourBase = ActiveSkillArmouredTauntDefaultValues::ArmourBase;
    int armourBoostDuration = DEFAULT_TAUNT_DURATION;
    EffectParameters armourBuffEffectParams = std::make_shared<engine::Dictionary>();

protected:
    void CreateHeroBuffs() override;
};

class ActiveSkillPullAndTaunt : public ActiveSkill {
public:
    struct ActiveSkillPullAndTauntTags {
        static constexpr std::string_view DamageMultReduction = "DamageReductionMult";
        static constexpr std::string_view Duration = "Duration";
    };
    /// The defaults by skill level (index clamped to 0..9).
    struct PullTauntDefaultValues {
        static constexpr float DebuffReduction[10] = {0.3f, 0.35f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.6f, 0.75f, 0.75f};
        static constexpr float DebuffDuration[10] = {1, 1, 1, 2, 3, 3, 3, 3, 3, 3};
    };
    static constexpr const char* PullLinePath = "ParticleSystem/Heroes/Skills/ActiveSkillPullAndTaunt/AS_PullAndTauntLine";
    /// Seconds of the pull.
    static constexpr float MoveSeconds = 0.3f;

    /// The table's entry at `level`, clamped to the table.
    static float GetValues(int level, const float (&table)[10]);

    /// The base Init, the non-boss filter, then "DamageReductionMult" and "Duration" with the
    /// level's defaults.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// A targetable enemy, or a cell holding one.
    bool IsValidTarget(ITarget* target) const override;

    /// The localized "SKILL_DESC_ActiveSkillPullAndTaunt" with the percentage and the turns.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    TargetFilter targetFilter;
    float enemyDamageMult = 0;
    int damageReductionDuration = 3;
    int rowEndPosition = 0;
    EffectParameters damageReductionEffectParams = std::make_shared<engine::Dictionary>();

protected:
    /// The pick of one non-boss enemy.
    void Activate() override;

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
    /// The projectile's arrival at `enemy`: the shake, the pull and the debuff.
    void PullEnemy(EnemyScript& enemy, int totalTargets);
    /// Sets the enemy's board position and moves its object there, counting it done on arrival.
    void MoveEnemy(BoardPosition endPosition, EnemyScript& enemy, int totalTargets);
};

/// Registers the taunt skills with the skill registry and the description look-up.
void RegisterTauntSkillClasses();
