#pragma once
// The area strikes: active skills that strike the board once, after a short show, where the
// player picks.
//
// - ActiveSkillAoeDamage: a comet falls on a chosen enemy and hits every enemy of an "AreaX"
//   by "AreaY" rectangle around it once, with the skill damage of "DamageMult".
// - ActiveSkillFireball: a fireball hits the enemy on the first chosen cell two seconds after
//   the pick; the use ends with the hit once every chosen cell has been counted, else when the
//   fireball's nine-second effect is over, so it ends exactly once.
// - ActiveSkillQuake: every enemy in the 3 by 3 square around a chosen cell is stunned
//   ("Duration" turns at the centre, one fewer on the ring) and takes "DamageMult" of the
//   whole team's ball damage.
//
// Each opens the targeting view's pick in Activate and starts its use when the pick arrives;
// a pick that holds no cell cancels the use, which refunds the cooldown.

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/StrikeSkills.h"

class HeroData;
class StageCell;

class ActiveSkillAoeDamage : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillAoeDamage";
    static constexpr const char* CometTemplatePath = "ParticleSystem/Heroes/Skills/CometDrop";
    /// Seconds the comet stays after its landing, and the area blast's life.
    static constexpr float CometCleanupDelay = 1.5f, BlastLifetime = 2;

    /// ActiveSkill::Init, then the rectangle's half-widths from "AreaX" and "AreaY".
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The enemies and the empty cells of the rectangle around the target, untargetable ones
    /// included (they show, yet the strike passes them). O(area).
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    /// The base test and some enemy passes the targetable-enemies filter.
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Half-widths of the rectangle: (side - 1) / 2, so an even side reaches as far as the odd
    /// side below it.
    int columnRange = 0, rowRange = 0;

protected:
    void Activate() override;
    /// Starts the use on the first chosen cell: the comet falls there; no cell cancels it.
    void Strike(const StrikeSkills::TargetList& chosen);
    /// What each enemy of the rectangle takes: the skill damage of "DamageMult".
    virtual float StrikeDamage() const;

private:
    void Land(const engine::Handle<StageCell>& target);

    engine::Handle<engine::GameObject> comet_;
};

class ActiveSkillFireball : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillFireball";
    static constexpr const char* DirectDamageTemplatePath = "ParticleSystem/Heroes/ActiveSkills/DirectDamage";
    /// Seconds from the pick to the hit, and the fireball effect's life, which ends the use at
    /// the latest.
    static constexpr float HitDelay = 2, EffectLifetime = 9;

    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void Activate() override;

private:
    void Strike(const StrikeSkills::TargetList& chosen);
    void Hit(int use, const engine::Handle<StageCell>& target, float damage, int chosenCount);
    /// Completes use `use` unless it has completed already or a later use runs.
    void CompleteUse(int use);

    /// Counts the uses, so a late timer of an earlier use stays silent.
    int use_ = 0;
    bool completed_ = true;
};

class ActiveSkillQuake : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillQuake";
    static constexpr int DefaultStunDuration = 2;
    static constexpr float DefaultDamageMult = 0.1f;
    /// The rings the quake reaches around its centre.
    static constexpr int maxRange = 1;

    /// ActiveSkill::Init, then "Duration" and "DamageMult" with the quake's own defaults.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The enemies in the square around the target's cell; none off the board.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Stun turns at the centre ("Duration").
    int stunDuration = DefaultStunDuration;
    /// The share of the team's total ball damage each enemy takes ("DamageMult").
    float teamDamageMult = DefaultDamageMult;

protected:
    void Activate() override;

private:
    void Strike(const StrikeSkills::TargetList& chosen);
};
