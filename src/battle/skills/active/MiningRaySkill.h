#pragma once
// The mining ray: once confirmed on the hero row, the beam arms for "Duration" player turns.
// Each shot while armed, before the balls leave, a beam drills along the launch line: a pool
// of the owner's skill damage drains into the enemies on the line, nearest first, one fiftieth
// of the pool every 0.075 s, pawns taking twice their step. What is left after the last enemy
// drains five steps at a time, so a drill never outlasts 50 steps (3.75 s) and the battle's
// wait, which the drill holds, always ends. Every "ActivationCount" pawns the beam breaks,
// the owner and its neighbours gain "BuffDamageMult" of damage, up to "DamageMax", for the
// rest of the battle.
//
// While armed the owner carries a MiningRayEffect (an aimer effect, so no other aimer skill
// starts) and a faint beam aimer follows the aim.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/skills/active/ActiveSkill.h"

class Effect;
class MiningRay;

class ActiveSkillMiningRay : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillMiningRay";
    static constexpr int TOTAL_RAY_HITS = 50;
    static constexpr float RAY_HIT_INTERVAL = 0.075f;
    static constexpr float RAY_IMPACT_Y_OFFSET = 0.2f;
    static constexpr float MIN_RAY_LENGTH = 20;
    static constexpr float AIMER_SPAWN_DELAY = 1.5f;
    static constexpr int RAYCAST_SIZE = 16;
    static constexpr float RAYCAST_LENGTH = 100;
    static constexpr int ACTIVATION_COUNT_DEFAULT = 3;
    static constexpr const char* activatePsTemplate = "ParticleSystem/Heroes/Skills/ActiveSkillAimerLength/AS_AimerBuff";
    static constexpr const char* buffProjectile = "ParticleSystem/Heroes/SkillProjectiles/HeroProjectile_Swirl";
    static constexpr const char* damageBuffPs = "ParticleSystem/Heroes/Effect/DamageBuff";

    /// ActiveSkill::Init, then the buff's parameters, the beam's source and the hidden beam
    /// aimer under the firing aimer, which it follows.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnPreBallsLaunched(engine::Vec2 launchAngle) override;
    void OnTurnEndPlayer() override;
    /// The base test, and no aimer effect in force.
    bool CanUseActiveSkill() const override;
    bool IsHeroTargetSkill() const override { return true; }
    bool IsValidTarget(ITarget*) const override { return true; }
    /// Every hero.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Armed: turns left.
    bool IsActive() const { return durationLeft > 0; }
    /// The damage buff this skill gave `hero`, or null.
    Effect* ExistingBuff(const HeroScript* hero) const;
    /// The beam, once a shot made it.
    MiningRay* Ray() const { return ray_.Get(); }
    /// The drill of the current shot holds the battle's wait.
    bool IsDrilling() const { return static_cast<bool>(drillWait_); }

    int durationLeft = 0;
    float remainingDamage = 0;
    int blocksDestroyed = 0;
    /// Lethal pawn hits per buff: "ActivationCount", the default for one below 1.
    int pawnsPerBuff = ACTIVATION_COUNT_DEFAULT;
    std::vector<engine::Handle<HeroScript>> adjacentHeroes;
    std::shared_ptr<HeroSkillSource> skillSource;

protected:
    void Activate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Arm();
    void ActivateAimerRotation(FiringScript::FiringStatus newStatus, FiringScript::FiringStatus oldStatus);
    void ResetAimer(bool shown);
    static engine::Routine Drill(ActiveSkillMiningRay* self, std::vector<engine::CastHit2D> hits);
    void PointRay(engine::Vec3 origin, float distance, bool hitFX);
    void BuffAdjacentHeroes(engine::Vec3 from);
    void LandBuff(HeroScript& hero);
    void EndDrill();

    engine::Handle<engine::GameObject> aimerObject_;
    engine::Handle<MiningRay> ray_;
    std::vector<std::pair<engine::Handle<HeroScript>, engine::Handle<Effect>>> existingBuff_;
    engine::Vec2 launchAngle_{};
    bool isAimerAiming_ = false;
    CoreGameController::WaitHandle drillWait_;
    engine::Subscription aimerStatus_;
};
