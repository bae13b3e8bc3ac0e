#pragma once
// The passives that act on kills, on a shot's balls or on pawns (enemies tagged "Pawn"):
//
// PassiveSkillSoulSteal: each kill of a non-pawn (not by an enemy's self-destruct attack)
//   sends a soul flying from the enemy to the owner; on arrival the owner's SoulEffect gains
//   a stack (SoulEffect.h: skill damage for the heroes beside it, spent by the soul flare) and
//   the owner heals "HealMult" of its max HP. The soul effect is made once and stays.
// PassiveSkillShrapnel: a ShrapnelEffect (StrikeEffects.h) on the owner makes every killed pawn
//   burst over the enemies around it.
// PassiveSkillStun: the very first ball of every shot (the battle's first, whoever's it is)
//   carries a StunChanceBallEffect (BallChanceEffects.h): "Chance" per enemy it hits to stun
//   it for "Duration" turns, "ExtendChance" of one turn more.
// PassiveSkillMinerEnhancement: every hit on a pawn, from any source, is multiplied by
//   "Amount" (1 when the data gives none).
//
// Each follows the passive rule: while the owner is dead, stunned, asleep or silenced no soul
// flies, no pawn bursts, no ball is given the stun and pawns take their plain damage; when
// the owner is back, each acts again from the next kill, shot or hit.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class EnemyScript;
class HeroSkillBaseInfo;
class SoulEffect;
class TargetHitInfo;

class PassiveSkillSoulSteal final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillSoulSteal";
    /// Seconds of a soul's flight.
    static constexpr float soulStealAnimationTime = 1.0f;
    /// Subtracted from the enemy's position where the soul leaves: toward the camera.
    static constexpr engine::Vec3 enemyOffSetVector{0, 0, 5};
    /// The least time between two flight sounds.
    static constexpr float FlightSoundPause = 0.1f;

    /// The PassiveSkill initialisation, the soul effect (in force from the start) and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// A kill that counts sends a soul (see the header note).
    void OnEnemyKilled(EnemyScript* enemy, const SourcePtr& source) override;

    /// Whether a kill of `enemy` by `source` sends a soul while the skill is in force.
    static bool KillCounts(const EnemyScript* enemy, const ::Source* source);
    /// The owner's soul effect, while it lasts.
    SoulEffect* Souls() const;

    /// "SKILL_DESC_PassiveSkillSoulSteal": {0} BuffDamageMult x 100, {1} MaxStacks.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Makes the soul effect when there is none yet; a second switch-on makes no second one.
    void PutEffectInForce() override;

private:
    /// The soul's arrival: a stack, the heal and the badge's pulse.
    void SoulArrived();

    engine::Handle<Effect> soulEffect;
};

class PassiveSkillShrapnel final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillShrapnel";
    /// The material keys the shrapnel effect reads.
    struct Tags {
        static constexpr std::string_view WoodPawnDmgMult = "WoodPawnDmgMult";
        static constexpr std::string_view RockPawnDmgMult = "RockPawnDmgMult";
        static constexpr std::string_view SteelPawnDmgMult = "SteelPawnDmgMult";
    };
    /// The least wood factor the description's ratios divide by (the data's may be 0).
    static constexpr float MinimumWoodFactor = 0.001f;

    /// The PassiveSkill initialisation, the badge and the owner's effect removals.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    void OnGameStart() override { ApplyPassiveEffect(); }

    /// The shrapnel effect on the owner, while it lasts.
    Effect* BurstEffect() const { return effect.Get(); }

    /// "SKILL_DESC_PassiveSkillShrapnel": {0} the burst's damage on wood, {1} AreaX, {2} AreaY,
    /// {3} and {4} how much more rock and steel take than wood, in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// Lays the shrapnel effect on the owner.
    void PutEffectInForce() override;
    /// Takes it off again.
    void TakeEffectOutOfForce() override;

private:
    void OnOwnerEffectRemoved(Effect* removed);

    engine::Handle<Effect> effect;
    engine::Subscription activated_;
    engine::Subscription ownerRemoved_;
};

class PassiveSkillStun final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillStun";

    /// The PassiveSkill initialisation and the badge; in force from the start.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Forgets the last shot's effect; while in force, one on the shot's first ball.
    void OnBallsReady() override;

    /// The ball effects laid for the current shot and still on their balls.
    size_t LiveBallEffects() const { return ballEffects.LiveCount(); }

    /// "SKILL_DESC_PassiveSkillStun": {0} Chance in percent, {1} Duration, {2} ExtendChance in
    /// percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// The common level lines, with "Chance" and "ExtendChance" as percentages of their own.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void TakeEffectOutOfForce() override { ballEffects.RemoveAll(); }

private:
    SkillEffects ballEffects;
};

class PassiveSkillMinerEnhancement final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillMinerEnhancement";

    /// The PassiveSkill initialisation, the badge, in force from the start, and the battle's
    /// pre-hit followed.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    /// "SKILL_DESC_PassiveSkillMinerEnhancement": {0} Amount - 1 in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void OnPreHitEnemy(EnemyScript* enemy, TargetHitInfo& hitInfo);

    engine::Subscription preHit_;
};
