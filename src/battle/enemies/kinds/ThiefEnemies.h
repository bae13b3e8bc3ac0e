#pragma once
// The thieves: ranged enemies whose action steals from the heroes (ThiefAbilities.h) and that
// show a steal counter. A small machine of three states chooses their animations: idle, ready
// to steal once the action is off cooldown, and ready to strike in row 0; it hears the
// ability's cooldown and its steals, the player's turn start and ball hits. The health thief
// counts what it carries on its counter and drops it where it dies, however it dies.

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/abilities/ThiefKindAbilities.h"
#include "src/battle/enemies/EnemyScript.h"

class ExpiryUIScript;

ZV_ENUM(ThiefEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)

enum class ThiefStates : int { Idle = 0, AttackReady = 1, DestructReady = 2 };

class ThiefEnemyScript : public EnemyScript {
public:
    static constexpr float EnemyHitFlashDuration = 0.1f;

    const EnumTable& AnimationEnumType() const override;
    /// The enemy's set-up without the enter animation, the steal counter at 0, and the
    /// machine listening to the ability and the player's turn start.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    void PlayDefaultAnimation() override;
    /// The flash and Hit, unless dying.
    void PlayEnemyHitAnimation() override;
    /// The attack's damage.
    float GetDisplayDamage() const override;
    /// Passes `event` to the handler of the current state.
    void StateMachine(ThiefEnemyEvents event);
    /// One more steal held; the counter follows.
    void OnStealHandler();
    /// The carried loot falls on the thief's cell (the health thief; the others carry none).
    virtual void DropPowerUp() {}

    int DropCount() const { return dropCount; }
    void SetDropCount(int value);
    ThiefStates CurrentState() const { return currentState; }

    ThiefAttackAbility* thiefAttackAbility = nullptr;

protected:
    /// The kind binds its action; the base then listens to it.
    void CreateAllAbilities() override;
    virtual void CreateKindAbilities() = 0;
    /// The loot falls once, before the common death.
    void OnDeath() override;

    engine::Handle<ExpiryUIScript> expiryUIScript;
    std::vector<engine::Subscription> listeners_;
    int dropCount = 0;
    ThiefStates currentState = ThiefStates::Idle;

private:
    void IdleState(ThiefEnemyEvents event);
    void AttackReadyState(ThiefEnemyEvents event);
    void DestructReadyState(ThiefEnemyEvents event);
    /// `name` once; the machine hears None when it ends.
    void PlayOnce(std::string_view name);
    void PlayLoop(std::string_view name);
    void PlayRandomHit();
    /// Pushed back from row 0: the ready state that fits, then the default animation.
    void OnPositionChanged();
};

class HealthThiefEnemyScript : public ThiefEnemyScript {
public:
    static constexpr std::string_view ClassName = "HealthThiefEnemyScript";
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    void DropPowerUp() override;

protected:
    /// OnSpawn: the spawn teleport; OnAction: HealthThiefAttackAbility.
    void CreateKindAbilities() override;
};

class ManaThiefEnemyScript : public ThiefEnemyScript {
public:
    static constexpr std::string_view ClassName = "ManaThiefEnemyScript";

protected:
    void CreateKindAbilities() override;
};

class BallThiefEnemyScript : public ThiefEnemyScript {
public:
    static constexpr std::string_view ClassName = "BallThiefEnemyScript";

protected:
    void CreateKindAbilities() override;
};

class CooldownThiefEnemyScript : public ThiefEnemyScript {
public:
    static constexpr std::string_view ClassName = "CooldownThiefEnemyScript";

protected:
    void CreateKindAbilities() override;
};
