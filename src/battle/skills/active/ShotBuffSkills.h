#pragma once
// The active skills that change the hero's next shots or the aimer instead of hitting anything
// themselves. Each acts at once when used (no pick): it starts, shows its activation, lays its
// buff on its owner with the skill's source and a copy of its parameters, for "Duration"
// turns, and completes in the same step. The buffs (ShotBuffEffects.h, ShotBallEffects.h) are
// of two kinds, shot effects and aimer effects, and at most one of each is in force on the
// heroes at a time: a skill whose kind is in force cannot be used.

#include <string>
#include <string_view>

#include "src/battle/skills/active/ActiveSkill.h"

class HeroData;

/// Registers the classes of this file and of DamageOverTimeSkills.h with their descriptions,
/// and the effects they create; start-up calls it once.
void RegisterShotAndDamageOverTimeSkillClasses();
/// The looks the shot skills spawn by path; once at start-up.
void RegisterShotBuffSkillTemplates();

/// What the immediate buff skills share: the use (start, activation burst, the summon visual at
/// the launch point or the owner, the sounds, the buff, completion).
class ShotBuffSkill : public ActiveSkill {
protected:
    /// How one skill's use looks and which buff it lays.
    struct BuffUse {
        std::string_view buffClass;
        /// A visual played for 2 s; none when empty.
        const char* summonTemplate = nullptr;
        /// At the launch point, else at the owner.
        bool summonAtLaunchPoint = false;
        /// Permanent and ended by its source's death instead of lasting "Duration" turns.
        bool permanent = false;
    };
    /// Lays the buff of `use` on the owner after the start and the visuals; completes.
    void UseBuff(const BuffUse& use);
};

/// The immediate buff skills that differ only in their row (ShotBuffSkills.cpp): the sounds of
/// their use, the buff they lay and how it looks, the kind of buff in force that keeps them
/// from being used (aimer or shot) and their texts. The class is registered under each row's
/// skill id and finds its row by the skill's id.
class ActiveSkillShotBuff final : public ShotBuffSkill {
public:
    static constexpr const char* AimerBuffTemplate = "ParticleSystem/Heroes/Skills/ActiveSkillAimerLength/AS_AimerBuff";
    static constexpr const char* ExplosiveBallSummon =
        "ParticleSystem/Heroes/Skills/ActiveSkillExplosiveBall/ExplodingBallSkill_InitialSummon";
    static constexpr const char* SplitShotSummon = "ParticleSystem/Heroes/Skills/ActiveSkillSplitShot/SplitShot_InitialSummon";
    static constexpr const char* WeaponReplicatorSummon =
        "ParticleSystem/Heroes/Skills/ActiveSkillWeaponReplicator/WeaponReplicator_Summon";

    /// One skill of the table.
    struct Row;

    /// Registers the class under each row's skill id, with the row's level texts.
    static void RegisterRows();

    /// The base test, and no buff of the row's kind in force.
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;

protected:
    void Activate() override;

private:
    /// The row of this skill's id; null for an id without one.
    const Row* OwnRow() const;
};

/// The explosive ball for the whole battle, on its owner only; usable beside other shot
/// effects. Its texts are built from its level's own parameters.
class ActiveSkillExplosiveFirstBall : public ShotBuffSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillExplosiveFirstBall";

    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// The text of what `skillLevel` adds; "Localization Error, no description for given
    /// skillLevel." and an empty text for a level without one.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void Activate() override;
};

/// The piercing shot: for "Duration" turns every ball of each shot passes through the enemies
/// it touches (PiercingShotBallEffect.h). Unlike its siblings it counts the turns itself: the
/// marker buff on its hero keeps other shot skills out, and the skill hands the ball effect to
/// each shot's balls while its own count lasts.
class ActiveSkillPiercingShot : public ShotBuffSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillPiercingShot";
    static constexpr const char* psTemplate = "CoreGame/ActiveSkill/PierceBallAimer";

    /// The base test, and no shot effect in force.
    bool CanUseActiveSkill() const override;
    bool IsHeroTargetSkill() const override { return true; }
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    void OnTurnStartPlayer() override;
    void OnTurnEndPlayer() override;
    void OnBallsReady() override;

    int durationLeft = 0;
    bool isAimerDestroyed = false;

protected:
    void Activate() override;
};
