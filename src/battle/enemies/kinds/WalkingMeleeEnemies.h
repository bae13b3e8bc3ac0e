#pragma once
// Melee walkers that may appear by teleport when they spawn and that walk up to the hero and
// back when they attack (the cloaked demon, the executioner and the skull death, which only
// flashes when hit during its walk), and the bull knight, which charges down its lane when it
// is clear and is dizzy for a while after a charge that struck a hero.

#include <string_view>

#include "engine/core/Event.h"
#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/enemies/EnemyScript.h"

class MeleeAttackAbility;
class GridObject;

ZV_ENUM(CloakedDemonEnemyAnim, int, Idle = 0, AttackStart = 1, AttackEnd = 2, WalkStart = 3, WalkMid = 4,
        WalkEnd = 5, CastStart = 6, CastEnd = 7, Damage1 = 8, Damage2 = 9, Damage3 = 10, Death = 11)
ZV_ENUM(ExecutionerEnemyAnim, int, Idle = 0, AttackStart = 1, AttackEnd = 2, WalkStart = 3, WalkMid = 4,
        WalkEnd = 5, CastStart = 6, CastEnd = 7, Damage1 = 8, Damage2 = 9, Damage3 = 10, Death = 11)
ZV_ENUM(SkullDeathEnemyAnim, int, Idle = 0, AttackStart = 1, AttackEnd = 2, WalkStart = 3, WalkMid = 4,
        WalkEnd = 5, CastStart = 6, CastEnd = 7, Damage1 = 8, Damage2 = 9, Damage3 = 10, Death = 11)
ZV_ENUM(BullKnightEnemyAnim, int, None = 0, Idle = 1, DizzyIdle = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5,
        JumpMid = 6, JumpEnd = 7, IdleToReadyToCharge = 8, ReadyToChargeIdle = 9, ChargeStart = 10, ChargeMid = 11,
        ChargeEnd = 12, Damage1 = 13, Damage2 = 14, Damage3 = 15, Death = 16)

/// The shared design of the three teleporting walkers.
class TeleportingWalkerEnemyScript : public EnemyScript {
public:
    /// While attacking, the walk to the hero and back ("WalkStart", "WalkMid" during the
    /// slide, "WalkEnd"), holding the battle until it ends; otherwise the common walk.
    using EnemyScript::PlayMovementAnimation;
    void PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition, float duration,
                               float animationSpeed, std::function<void()> onComplete,
                               std::function<void()> onStart) override;
    void PlayDefaultAnimation() override;
    float GetDisplayDamage() const override;

    MeleeAttackAbility* attackAbility = nullptr;

protected:
    /// OnAction: MeleeAttackAbility; OnSpawn: EnemySpawnTeleportAbility.
    void CreateAllAbilities() override;
    /// Whether an idle already playing is restarted while the attack is not ready.
    virtual bool RestartsIdle() const { return true; }
};

class CloakedDemonEnemyScript : public TeleportingWalkerEnemyScript {
public:
    static constexpr std::string_view ClassName = "CloakedDemonEnemyScript";
    const EnumTable& AnimationEnumType() const override;
};

class ExecutionerEnemyScript : public TeleportingWalkerEnemyScript {
public:
    static constexpr std::string_view ClassName = "ExecutionerEnemyScript";
    const EnumTable& AnimationEnumType() const override;
};

class SkullDeathEnemyScript : public TeleportingWalkerEnemyScript {
public:
    static constexpr std::string_view ClassName = "SkullDeathEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// While walking to attack only a flash, so the walk is not broken off.
    void PlayEnemyHitAnimation() override;

protected:
    bool RestartsIdle() const override { return false; }
};

class BullKnightEnemyScript : public EnemyScript, public DizzyCharger {
public:
    static constexpr std::string_view ClassName = "BullKnightEnemyScript";
    static constexpr float BullMoveAnimationSpeed = 2;

    static bool IsBullKnight(std::string_view baseType) { return baseType == "BullKnight"; }

    const EnumTable& AnimationEnumType() const override;
    /// Ends the movement phase, shows its pose and, unless spawned this turn, charges.
    void OnPostMove() override;
    void OnTurnEnd() override;
    /// Ready to charge: a plain slide, keeping the pose; otherwise the common walk, after
    /// which a charge nearly ready again clears the dizziness.
    using EnemyScript::PlayMovementAnimation;
    void PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition, float duration,
                               float animationSpeed, std::function<void()> onComplete,
                               std::function<void()> onStart) override;
    /// Ready to charge: the ready pose; else dizzy or idle.
    void PlayDefaultAnimation() override;
    void PlayNonAttackIdleAnimation() override;
    float GetDisplayDamage() const override;
    /// An enemy or power-up spawned or gone below it refreshes its pose.
    void GridObjectChanged(const GridObject* gridObject);

    BullKnightChargeAbility* chargeAbility = nullptr;
    bool isCharging = false;

protected:
    void Start() override;
    /// OnPostMove: the charge of CreateChargeAbility, and the listeners.
    void CreateAllAbilities() override;
    virtual BullKnightChargeAbility* CreateChargeAbility();
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> battleListeners_;
};

/// Registers the kind classes of the melee walkers, the clumsy kinds and the bull knight.
void RegisterMeleeWalkerKinds();
/// Registers the templates those kinds show.
void RegisterMeleeWalkerTemplates();
