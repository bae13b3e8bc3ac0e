#pragma once
// The magic casters: spell-casting enemies that teleport across the board. The caster walks
// like a common enemy, bolts its targets with a status (MagicCasterAttackAbility) and
// teleports after its action pass. The boss casts in the pre-action pass, teleports in place
// of its walk, summons after the move and enrages once below a share of its health; hero
// skills hurt it by a factor its damaged ability applies.
//
// Both keep one small machine over what concerns their look (a hit, a teleport, an attack):
// its state picks the hit animation, three for the idle state and three for the attack-ready
// one. The rest of the battle raises only Hit, None (after a hit animation) and, for the
// boss, Attack, so both stay Idle and show Damage1 to Damage3; the other events are kept so
// a look that reports them finds the machine ready.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemyScript.h"

class EnemyTeleportAbility;
class MagicCasterAttackAbility;
class MagicCasterBossActionAbility;
class MagicCasterBossDamagedAbility;
class MagicCasterBossPostMoveAbility;

enum class TeleportEnemyStates : int { Idle = 0, AttackReady = 1, Teleport = 2 };
enum class TeleportEnemyEvents : int {
    None = 0,
    AbilityCooldownChanged = 1,
    Hit = 2,
    TeleportStart = 3,
    TeleportEnd = 4,
    Attack = 5
};

ZV_ENUM(MagicCasterEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4,
        IdleToAttackReady = 5, AttackReady = 6, AttackStart = 7, AttackEnd = 8, AttackReadyDamage1 = 9,
        AttackReadyDamage2 = 10, AttackReadyDamage3 = 11, Damage1 = 12, Damage2 = 13, Damage3 = 14, Death = 15,
        TeleportOut = 16, TeleportIn = 17)

ZV_ENUM(MagicCasterBossEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4,
        IdleToAttackReady = 5, AttackReady = 6, AttackStart = 7, AttackEnd = 8, AttackReadyDamage1 = 9,
        AttackReadyDamage2 = 10, AttackReadyDamage3 = 11, Damage1 = 12, Damage2 = 13, Damage3 = 14, Death = 15,
        TeleportOut = 16, TeleportIn = 17, AttackReadyToIdle1 = 18, AttackReadyToIdle2 = 19,
        AttackReadyToIdle3 = 20, AttackReadyToIdle4 = 21, AttackReadyToIdle5 = 22, AttackReadyToIdle6 = 23,
        AttackReadyToIdle7 = 24)

/// The casters' hit animations: the first three for the idle state, the last three for the
/// attack-ready one. Both animation sets name them alike.
inline constexpr std::array<std::string_view, 6> kCasterDamageAnimations = {
    "Damage1", "Damage2", "Damage3", "AttackReadyDamage1", "AttackReadyDamage2", "AttackReadyDamage3"};

class MagicCasterEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "MagicCasterEnemyScript";

    const EnumTable& AnimationEnumType() const override;
    /// The attack's current damage.
    float GetDisplayDamage() const override;
    /// The attack-ready pose while the attack can fire, else "Idle" unless it plays.
    void PlayDefaultAnimation() override;
    /// "Idle" looping.
    void PlayNonAttackIdleAnimation() override;
    /// Unless dying: the hit flash, then Hit to the machine.
    void PlayEnemyHitAnimation() override;
    /// Hands `event` to the handler of the current state.
    virtual void StateMachine(TeleportEnemyEvents event);
    /// The teleport state's handler: TeleportEnd brings the caster back to Idle.
    virtual void TeleportState(TeleportEnemyEvents event);

    TeleportEnemyStates currentState = TeleportEnemyStates::Idle;
    MagicCasterAttackAbility* magicCasterAttackAbility = nullptr;

protected:
    /// OnAction: MagicCasterAttackAbility (on the cooldown bar); OnPostAction:
    /// EnemyTeleportAbility; OnSpawn: EnemySpawnTeleportAbility.
    void CreateAllAbilities() override;
};

class MagicCasterBossEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "MagicCasterBossEnemyScript";

    /// The boss's set-up without the common enter animation (its entrance is its own), and
    /// the enrage, the action's flag and the teleport's end heard.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// The action's current damage (with the bonus of the enemies it consumed).
    float GetDisplayDamage() const override;
    void PlayDefaultAnimation() override;
    void PlayNonAttackIdleAnimation() override;
    void PlayEnemyHitAnimation() override;
    /// The enrage check, then the common turn start.
    void OnTurnStart() override;
    /// The enrage check, then the boss's turn end.
    void OnTurnEnd() override;
    /// The teleport in place of the walk, on the scheduler's next step; the boss stays when
    /// its statuses forbid moving. The battle waits for it through `wait`.
    void OnMove() override;
    /// The roar pose, the enrage (the action then fires every turn) and, 2.6 s later, the
    /// closing chain back to the default animation.
    void EnragedHandler(EnemyAbility* ability);
    /// "AttackReadyToIdle1" to "AttackReadyToIdle7" once each, then `onComplete`; the steps
    /// the view lacks are left out (none: `onComplete` at once).
    void PlayAttackReadyToIdleChain(std::function<void()> onComplete);
    /// The teleport is over: the move ends and its wait is released.
    void OnMoveAbilityCompleteHandler(EnemyAbility* ability);
    void StateMachine(TeleportEnemyEvents event);
    void TeleportState(TeleportEnemyEvents event);

    TeleportEnemyStates currentState = TeleportEnemyStates::Idle;
    MagicCasterBossActionAbility* actionAbility = nullptr;
    /// The enrage check and the skill-damage factor, asked at turn start and end.
    MagicCasterBossDamagedAbility* damagedAbility = nullptr;
    EnemyTeleportAbility* moveAbility = nullptr;
    MagicCasterBossPostMoveAbility* postMoveAbility = nullptr;

protected:
    /// OnSpawn: MagicCasterBossEnterAbility; OnPreAction: MagicCasterBossActionAbility;
    /// None2: EnemyTeleportAbility; OnPostMove: MagicCasterBossPostMoveAbility; None:
    /// MagicCasterBossDamagedAbility.
    void CreateAllAbilities() override;

private:
    CoreGameController::WaitHandle wait;
    std::vector<engine::Subscription> listeners_;
};

/// Registers the casters' kinds; the enemy factory's list calls it once.
void RegisterMagicCasterKinds();
