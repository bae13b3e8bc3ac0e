#pragma once
// The skills that silence enemies.
//
// - ActiveSkillScream: the player picks a board row; every enemy of it (untargetable ones
//   aside) is silenced for "Duration" turns and takes "DamageTakenMult" times the damage for
//   the rest of the battle. A row without enemies still uses the skill.
// - ActiveSkillSilence: the player picks an enemy (no pawn, no boss); it and up to
//   "TargetCount" - 1 of its nearest kin are silenced one second after the pick, and the use
//   completes a second after that. Every pending silence counts down whether or not its
//   enemy is still there when its time comes, and a "TargetCount" below 1 silences the
//   picked enemy alone, so the use always completes.

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class ActiveSkillScream : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillScream";
    struct ActiveSkillScreamTags {
        static constexpr const char* DamageTakenMult = "DamageTakenMult";
        static constexpr const char* Duration = "Duration";
    };
    struct ActiveSkillScreamDefaultValues {
        static constexpr float DamageTakenMult = 1.03f;
        static constexpr int EffectDuration = 3;
    };

    /// ActiveSkill::Init, then the two keys and the damage-taken buff's parameters.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool IsValidTarget(ITarget*) const override { return true; }
    /// The enemies of the candidate's row.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    float damageTakenMult = ActiveSkillScreamDefaultValues::DamageTakenMult;
    int effectDuration = ActiveSkillScreamDefaultValues::EffectDuration;
    engine::Dictionary damageTakenMultEffectParams;

protected:
    void Activate() override;

private:
    void Scream(const std::vector<ITarget*>& chosen);
};

class ActiveSkillSilence : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillSilence";
    static constexpr const char* silenceEffectPS = "ParticleSystem/Heroes/Skills/ActiveSkillSilence/SilenceEffect";
    static constexpr float SILENCE_DELAY = 1;

    /// ActiveSkill::Init, then the filter.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The candidate stands for an enemy.
    bool IsValidTarget(ITarget* target) const override;
    /// GetEnemyTargets of the candidate's enemy.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// A targetable enemy and its kin passing the filter, nearest first (the enemy itself at
    /// distance 0), at most "TargetCount" (at least 1); another enemy alone; none for none.
    std::vector<EnemyScript*> GetEnemyTargets(EnemyScript* enemy) const;

    TargetFilter targetFilter;
    /// Silences of the current use not yet counted down.
    int numEnemiesSilenced = 0;

protected:
    void Activate() override;

private:
    void Silence(const std::vector<ITarget*>& chosen);
    void CheckToFireActiveSkillComplete();
};
