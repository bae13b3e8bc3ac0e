#pragma once
// The kinds built around an explosion. Status-death enemies walk down and dive into the heroes
// with a status, and spread it around them when killed otherwise. Walking bombers blow
// themselves up at the heroes' line; killed otherwise, they blast the enemies around them (a
// square, their row, their column or both); the running bomber also follows a path. Mining
// charges and satchels, placed by hero skills, count a fuse down and explode when killed or
// when it runs out (fizzling in row 0); the depth charge surfaces for one shot.
//
// The abilities do the work (BomberAttackAbilities.h, ExplosionDeathAbilities.h,
// StatusDeathAbilities.h); the kinds bind them and keep the flags they read.

#include <string>

#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/KindSupport.h"

class EnemyAttackAbility;
class EnemyPathAbility;
class ExpiryUIScript;
class StatusDeathAttackAbility;
class WalkingBomberActionAbility;
class WalkingBomberDeathAbility;

ZV_ENUM(StatusDeathAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4, Damage1 = 5, Damage2 = 6,
        Damage3 = 7, Death = 8, IdleToDestructReady = 9, DestructReady = 10, Destruct = 11)
ZV_ENUM(WalkingBomberEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4,
        IdleToDestructReady = 5, DestructReady = 6, Destruct = 7, Damage1 = 8, Damage2 = 9, Damage3 = 10, Death = 11)
ZV_ENUM(MiningChargeEnemyAnim, int, None = 0, Idle = 1, IdleBlink = 2, Death = 3)
ZV_ENUM(DepthChargeEnemyAnim, int, None = 0, Spawn = 1, Idle = 2, IdleBlink = 3, Submerge = 4, Damage1 = 5,
        Damage2 = 6, Damage3 = 7, Death = 8)

// ---- status-death kinds -------------------------------------------------------------------------

class StatusDeathEnemyScript : public EnemyScript {
public:
    const EnumTable& AnimationEnumType() const override;
    /// Row 0: the destruct-ready pose; elsewhere idle.
    void PlayDefaultAnimation() override;
    /// The action's damage, 0 without one.
    float GetDisplayDamage() const override;

    /// Set when the enemy dies once every boss is dead, or by its own explosion: the acid and
    /// arctic grounds are then left out.
    bool IsDeathAbilityDisabled = false;
    EnemyAttackAbility* statusDeathAttackAbility = nullptr;

protected:
    void OnDeath() override;
    /// The action, then the death ability (and the bombers' spawn teleport).
    template <class Action, class Death>
    void Bind(EnemyAbilityTrigger deathTrigger);
};

class StatusDeathPoisonEnemyScript : public StatusDeathEnemyScript {
public:
    static constexpr std::string_view ClassName = "StatusDeathPoisonEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class StatusDeathRootEnemyScript : public StatusDeathEnemyScript {
public:
    static constexpr std::string_view ClassName = "StatusDeathRootEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class StatusDeathSilenceEnemyScript : public StatusDeathEnemyScript {
public:
    static constexpr std::string_view ClassName = "StatusDeathSilenceEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class StatusDeathStunEnemyScript : public StatusDeathEnemyScript {
public:
    static constexpr std::string_view ClassName = "StatusDeathStunEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class AcidBomberEnemyScript : public StatusDeathEnemyScript {
public:
    static constexpr std::string_view ClassName = "AcidBomberEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class ArcticBomberEnemyScript : public StatusDeathEnemyScript {
public:
    static constexpr std::string_view ClassName = "ArcticBomberEnemyScript";

protected:
    void CreateAllAbilities() override;
};

// ---- walking bombers ------------------------------------------------------------------------------

class WalkingBomberEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "WalkingBomberEnemyScript";
    static constexpr const char* ExplosionOriginPath = "ParticleSystem/Enemies/Effect/BombExplosionOrigin";
    static constexpr const char* ExplosionHorizontalPath = "ParticleSystem/Enemies/Effect/BombExplosionHorizontal";
    static constexpr const char* ExplosionVerticalPath = "ParticleSystem/Enemies/Effect/BombExplosionVertical";

    const EnumTable& AnimationEnumType() const override;
    /// Armed, with the kind's explosion templates.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The destruct-ready pose while it will attack, else idle.
    void PlayDefaultAnimation() override;
    /// The action's damage.
    float GetDisplayDamage() const override;
    /// Whether the OnAction ability can activate now.
    bool WillAttack() const override;
    /// The kind's main explosion template.
    virtual std::string explosionPrefabPath() const { return "ParticleSystem/Enemies/Effect/BombExplosionAOE"; }

    /// The death blast fires only while this holds; the bomber's own attack clears it.
    bool DetonateOnDeath = false;
    /// The attack hit a hero (the column bombers' blast then spares the heroes).
    bool DamagedHero = false;
    std::string ExplosionPrefab;
    std::string ExplosionOriginPrefab = ExplosionOriginPath;
    std::string ExplosionHorizontalPrefab = ExplosionHorizontalPath;
    std::string ExplosionVerticalPrefab = ExplosionVerticalPath;
    EnemyAttackAbility* bomberActionAbility = nullptr;
    WalkingBomberDeathAbility* bomberDeathAbility = nullptr;

protected:
    /// OnSpawn: the spawn teleport; OnAction: WalkingBomberActionAbility; OnPostDeath:
    /// WalkingBomberDeathAbility.
    void CreateAllAbilities() override;
    /// What the action's blast reaches besides its own cell.
    struct BlastReach {
        bool hitRow = false;
        bool hitCol = false;
    };
    /// The action with its row and column flags.
    WalkingBomberActionAbility* BindAction(BlastReach reach);
};

class RunningBomberEnemyScript : public WalkingBomberEnemyScript {
public:
    static constexpr std::string_view ClassName = "RunningBomberEnemyScript";
    using EnemyScript::PlayPathingAnimation;
    /// The stepped walk of the path ability.
    void PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex, int numMovementActions,
                              float duration, std::function<void()> onComplete) override;

    EnemyPathAbility* pathAbility = nullptr;
    EnemyKinds::SteppedWalk walk;

protected:
    /// As the walking bomber, with EnemyPathAbility on OnPostAction.
    void CreateAllAbilities() override;
};

class HorizontalBomberEnemyScript : public WalkingBomberEnemyScript {
public:
    static constexpr std::string_view ClassName = "HorizontalBomberEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class VerticalBomberEnemyScript : public WalkingBomberEnemyScript {
public:
    static constexpr std::string_view ClassName = "VerticalBomberEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class HorizontalVerticalBomberEnemyScript : public WalkingBomberEnemyScript {
public:
    static constexpr std::string_view ClassName = "HorizontalVerticalBomberEnemyScript";

protected:
    void CreateAllAbilities() override;
};

// ---- charges and satchels ---------------------------------------------------------------------------

class MiningChargeEnemyScript : public WalkingBomberEnemyScript {
public:
    static constexpr std::string_view ClassName = "MiningChargeEnemyScript";
    static constexpr float BLINK_CHANCE = 0.1f;
    static constexpr const char* PoofPath = "ParticleSystem/Enemies/Effect/Poof";

    const EnumTable& AnimationEnumType() const override;
    /// The bomber's set-up without the enter animation, and the fuse counter.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// Re-armed, unless the fuse is due in row 0 (it fizzles); then the enemy's own turn start.
    void OnTurnStart() override;
    /// The enemy's own turn end, then the counter follows the fuse.
    void OnTurnEnd() override;
    /// Idle for ever, with a random blink now and then.
    void PlayDefaultAnimation() override;
    using EnemyScript::PlayAnimation;
    /// An unknown name plays "Idle"; an idle never interrupts an idle.
    void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) override;
    std::string explosionPrefabPath() const override { return "ParticleSystem/Enemies/Effect/BombExplosionAOE"; }

    /// The fuse: its cooldown timer counts the turns left; without one the charge stays armed.
    EnemyAbility* timeOutAbility = nullptr;
    /// The landing as the charge is dropped onto its cell (not the depth charge's).
    EnemyAbility* landSpawnAbility = nullptr;

protected:
    /// OnSpawn: LandSpawnAbility; OnTurnStart: TimeOutAbility; OnPostDeath: MiningChargeDeathAbility.
    void CreateAllAbilities() override;
    /// The landing on OnSpawn when `landsOnSpawn`, the fuse on OnTurnStart, `Death` on OnPostDeath.
    template <class Death>
    void BindCharge(bool landsOnSpawn = true);
    /// The fuse's turns left, as the counter shows them.
    int FuseCount() const;

    engine::Handle<ExpiryUIScript> expiryUI;
};

class BigBoomSatchelEnemyScript : public MiningChargeEnemyScript {
public:
    static constexpr std::string_view ClassName = "BigBoomSatchelEnemyScript";
    std::string explosionPrefabPath() const override { return "ParticleSystem/Enemies/Death/SatchelExplosion_BigBoom"; }

protected:
    void CreateAllAbilities() override;
};

class MagicSatchelEnemyScript : public MiningChargeEnemyScript {
public:
    static constexpr std::string_view ClassName = "MagicSatchelEnemyScript";
    std::string explosionPrefabPath() const override { return "ParticleSystem/Enemies/Death/SatchelExplosion_Magic"; }

protected:
    void CreateAllAbilities() override;
};

class SpellSatchelEnemyScript : public MiningChargeEnemyScript {
public:
    static constexpr std::string_view ClassName = "SpellSatchelEnemyScript";
    std::string explosionPrefabPath() const override { return "ParticleSystem/Enemies/Death/SatchelExplosion_Spell"; }

protected:
    void CreateAllAbilities() override;
};

class TrapSatchelEnemyScript : public MiningChargeEnemyScript {
public:
    static constexpr std::string_view ClassName = "TrapSatchelEnemyScript";
    std::string explosionPrefabPath() const override { return "ParticleSystem/Enemies/Death/SatchelExplosion_Trap"; }

protected:
    void CreateAllAbilities() override;
};

class DepthChargeEnemyScript : public MiningChargeEnemyScript {
public:
    static constexpr std::string_view ClassName = "DepthChargeEnemyScript";

    const EnumTable& AnimationEnumType() const override;
    /// The charge's set-up, then it hears the balls' return.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The enemy's spawn, then "Spawn" once (held) and the default animation.
    void OnSpawn() override;
    /// The balls are back: it submerges and leaves the board without exploding.
    void BallsReturned();
    std::string explosionPrefabPath() const override { return "Prefabs/CoreGame/PassiveSkill/PufferfishExplosion"; }

protected:
    /// OnPostDeath: DepthChargeDeathAbility (no landing).
    void CreateAllAbilities() override;

private:
    engine::Subscription ballsReturned_;
};
