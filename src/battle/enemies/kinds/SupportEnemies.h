#pragma once
// The common enemies that help others or play by other rules: the links, which bind enemies
// to themselves and make them harder to damage; the aura enemies, which strengthen, heal or
// hasten the enemies around them; the strong healer; and the absorber, a jelly that swallows
// every ball touching it, takes only the ball owner's plain ball damage, refuses every effect,
// and at the heroes' row engulfs a hero.

#include "src/battle/enemies/EnemyScript.h"

class EnemyAttackAbility;
class EnemyDestructAttackAbility;
class LinkInvincibleAbility;
class LinkInvincibleDarkAbility;
class MeleeAttackAbility;

ZV_ENUM(LinkEnemyAnim, int, None = 0, Idle = 1, AttackStart = 2, AttackEnd = 3, IdleToDestructReady = 4,
        DestructReady = 5, Destruct = 6, IdleToLinkReady = 7, LinkReady = 8, LinkStart = 9, LinkEnd = 10,
        WalkStart = 11, WalkMid = 12, WalkEnd = 13, Damage1 = 14, Damage2 = 15, Damage3 = 16, Death = 17)
ZV_ENUM(AuraEnemyAnim, int, None = 0, Idle = 1, IdleToDestructReady = 2, DestructReady = 3, WalkStart = 4,
        WalkMid = 5, WalkEnd = 6, IdleToAttackReady = 7, AttackReady = 8, AttackStart = 9, AttackEnd = 10,
        AttackReadyDamage1 = 11, AttackReadyDamage2 = 12, AttackReadyDamage3 = 13, Damage1 = 14, Damage2 = 15,
        Damage3 = 16, Death = 17, TeleportOut = 18, TeleportIn = 19)
ZV_ENUM(HealingAuraEnemyAnim, int, None = 0, Idle = 1, IdleToDestructReady = 2, DestructReady = 3, WalkStart = 4,
        WalkMid = 5, WalkEnd = 6, IdleToAttackReady = 7, AttackReady = 8, AttackStart = 9, AttackEnd = 10,
        AttackReadyDamage1 = 11, AttackReadyDamage2 = 12, AttackReadyDamage3 = 13, Damage1 = 14, Damage2 = 15,
        Damage3 = 16, Death = 17, TeleportOut = 18, TeleportIn = 19)
ZV_ENUM(SpeedAuraEnemyAnim, int, None = 0, Idle = 1, IdleToDestructReady = 2, DestructReady = 3, WalkStart = 4,
        WalkMid = 5, WalkEnd = 6, IdleToAttackReady = 7, AttackReady = 8, AttackStart = 9, AttackEnd = 10,
        AttackReadyDamage1 = 11, AttackReadyDamage2 = 12, AttackReadyDamage3 = 13, Damage1 = 14, Damage2 = 15,
        Damage3 = 16, Death = 17, TeleportOut = 18, TeleportIn = 19)
ZV_ENUM(StrongerHealerEnemyAnim, int, None = 0, Idle = 1, IdleToHealReady = 2, HealReady = 3, HealStart = 4,
        HealEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)
ZV_ENUM(AbsorberEnemyAnim, int, None = 0, Idle = 1, AttackStart = 2, AttackEnd = 3, Damage1 = 4, Damage2 = 5,
        Damage3 = 6, Death = 7, WalkStart = 8, WalkMid = 9, WalkEnd = 10, Exit = 11)

class LinkEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "LinkEnemyScript";
    static constexpr float LinkMoveAnimationSpeed = 4;

    const EnumTable& AnimationEnumType() const override;
    /// The melee attack's damage.
    float GetDisplayDamage() const override;
    /// The destruct-ready pose while its melee attack can attack, else idle.
    void PlayDefaultAnimation() override;

    LinkInvincibleAbility* linkInvincibleAbility = nullptr;
    MeleeAttackAbility* enemyDestructAttackAbility = nullptr;

protected:
    void Start() override;
    /// OnGameStart and OnPostMove: LinkInvincibleAbility; OnAction: MeleeAttackAbility.
    void CreateAllAbilities() override;
    /// Every link ends, then the common death.
    void OnDeath() override;
};

class LinkDarkEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "LinkDarkEnemyScript";
    static constexpr float LinkMoveAnimationSpeed = 4;

    const EnumTable& AnimationEnumType() const override;
    /// The throw's damage.
    float GetDisplayDamage() const override;
    /// The destruct-ready pose in row 0 while its throw can attack, else idle.
    void PlayDefaultAnimation() override;

    LinkInvincibleDarkAbility* linkInvincibleAbility = nullptr;
    EnemyAttackAbility* linkThrowAbility = nullptr;

protected:
    void Start() override;
    /// OnGameStart and OnPostMove: LinkInvincibleDarkAbility; OnAction:
    /// LinkInvincibleDarkThrowAbility.
    void CreateAllAbilities() override;
    /// Every link ends, then the common death.
    void OnDeath() override;
};

class AuraEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "AuraEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The destruct-ready pose while it will attack, else "Idle" looping (restarted).
    void PlayDefaultAnimation() override;

protected:
    /// Three separate EnemyAuraAbility instances: OnPostSpawn, OnTurnStart, OnTurnEnd; then
    /// OnPostAction: EnemyTeleportAbility; OnSpawn: EnemySpawnTeleportAbility.
    void CreateAllAbilities() override;
};

/// The healing and speed auras: a destruct attack under OnAction and its damage shown.
class DestructAuraEnemyScript : public EnemyScript {
public:
    float GetDisplayDamage() const override;
    /// The destruct-ready pose while it will attack, else idle.
    void PlayDefaultAnimation() override;

    EnemyDestructAttackAbility* enemyDestructAttackAbility = nullptr;

protected:
    /// OnAction: EnemyDestructAttackAbility.
    void CreateAllAbilities() override;
};

class HealingAuraEnemyScript : public DestructAuraEnemyScript {
public:
    static constexpr std::string_view ClassName = "HealingAuraEnemyScript";
    const EnumTable& AnimationEnumType() const override;

protected:
    /// OnTurnStart: EnemyHealingAuraAbility; OnAction: EnemyDestructAttackAbility.
    void CreateAllAbilities() override;
};

class SpeedAuraEnemyScript : public DestructAuraEnemyScript {
public:
    static constexpr std::string_view ClassName = "SpeedAuraEnemyScript";
    const EnumTable& AnimationEnumType() const override;

protected:
    /// The destruct attack, then OnTurnEnd: EnemyTeleportAbility; OnSpawn:
    /// EnemySpawnTeleportAbility; OnPostSpawn, OnTurnStart and OnPostAction: one
    /// EnemyMoveAuraAbility.
    void CreateAllAbilities() override;
};

class StrongHealerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "StrongHealerEnemyScript";
    static constexpr float HealerMoveAnimationSpeed = 2;

    const EnumTable& AnimationEnumType() const override;
    /// The heal ability's melee damage.
    float GetDisplayDamage() const override;
    /// The destruct-ready pose in row 0 or while its heal can activate, else idle.
    void PlayDefaultAnimation() override;

    EnemyAttackAbility* strongHealerHealAbility = nullptr;

protected:
    void CreateAllAbilities() override;
};

class AbsorberEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "AbsorberEnemyScript";

    const EnumTable& AnimationEnumType() const override;
    /// Refuses every effect: nothing is attached and the creation destroys the effect.
    Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) override;
    /// The ball owner's BallDamage, no critical roll and no multipliers of the hit, dealt
    /// through Damage; the contact effect at the contact point. The hit side is not recorded.
    void ProcessDamage(BallHitInfo& hitInfo) override;

protected:
    /// OnHit: AbsorbBallAbility; OnAction: AbsorberActionAbility.
    void CreateAllAbilities() override;
};
