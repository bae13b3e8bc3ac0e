#pragma once
// The pusher boss never walks toward the heroes. Each enemy turn it either slides sideways
// along its row to another column, crushing what lies in its way, and then calls in minions
// or crates; or, when its blow is ready, it stays, inhales with a looping sound and blows
// every object below it down toward the heroes (PusherBossAbilities.h). Bomber explosions hurt
// it by a tunable factor, and below a health threshold it enrages once: the blow is then
// ready every turn. The basic pusher is the same boss drawn with a second animation set.

#include <optional>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/foundation/ZVEnum.h"

class PusherBossDamagedAbility;
class PusherBossPushAndSpawnAbility;

/// Registers the pusher boss kinds.
void RegisterPusherBossKinds();

ZV_ENUM(PusherBossEnemyAnim, int, None = 0, AttackReady = 1, AttackStart = 2, AttackLoop = 3, AttackToIdle = 4,
        EnterStart = 5, EnterEnd = 6, RoarLoop = 7, RoarToIdle = 8, Idle = 9, WalkStart = 10, WalkMid = 11,
        WalkEnd = 12, IdleToAttackReady = 13, Damage1 = 14, Damage2 = 15, Damage3 = 16, AttackReadyDamage1 = 17,
        AttackReadyDamage2 = 18, AttackReadyDamage3 = 19, Death = 20)
ZV_ENUM(PusherBossBasicEnemyAnim, int, None = 0, AttackReady = 1, AttackStart = 2, AttackLoop = 3, AttackToIdle = 4,
        EnterStart = 5, EnterEnd = 6, RoarLoop = 7, RoarToIdle = 8, Idle = 9, WalkStart = 10, WalkMid = 11,
        WalkEnd = 12, IdleToAttackReady = 13, Damage1 = 14, Damage2 = 15, Damage3 = 16, AttackReadyDamage1 = 17,
        AttackReadyDamage2 = 18, AttackReadyDamage3 = 19, Death = 20)

class PusherBossEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "PusherBossEnemyScript";
    static constexpr float INHALE_VOLUME = 0.85f;
    static constexpr float SLIDE_SHAKE = 0.1f;
    static constexpr float SLIDE_SHAKE_DURATION = 1;

    /// The boss base with its own entrance (no common enter animation), its source record,
    /// its column range, and the listeners of hits, the enrage, the blow and the battle's end.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// The common turn start, then the enrage check.
    void OnTurnStart() override;
    /// The boss's turn end, then the enrage check.
    void OnTurnEnd() override;
    /// Not after its blow this turn; otherwise whether the blow can fire.
    bool WillAttack() const override;
    /// The attack-ready pose while it will attack; else the inhale stops and "Idle" loops.
    void PlayDefaultAnimation() override;
    /// "IdleToAttackReady", then "AttackReady" looping, with the looping inhale.
    void PlayAttackReadyAnimation();
    void StopLoopingBossInhale();
    /// The common hit reaction; the inhale stops when hit animations are allowed.
    void PlayEnemyHitAnimation() override;
    /// The boss deals no direct damage.
    float GetDisplayDamage() const override { return 0; }
    /// The slide, unless entering, stunned, immobile or about to blow.
    void OnMove() override;
    /// Another column of the row, chosen once per move however often it is asked.
    ::BoardPosition GetNextMovePosition() const override;
    /// The move routine: the slide cell by cell (crushing what is in the way, bosses spared),
    /// the walk, then the push ability's summoning and `onComplete`. The battle waits for all
    /// of it.
    void RunMove(std::function<void()> onComplete);
    PusherBossPushAndSpawnAbility* postMoveAbility = nullptr;
    /// Its enrage trigger and bomb factor, asked at turn start and end.
    PusherBossDamagedAbility* damagedAbility = nullptr;
    int maxColumn = 0;
    mutable int currentColumn = 0;
    mutable ::BoardPosition movePosition;
    mutable bool movementCalculated = false;
    SourcePtr bossSource;
    /// Set by the entrance while it plays its own animations.
    bool IsEntering = false;

protected:
    /// OnSpawn: PusherBossEnterAbility; OnPostMove: PusherBossPushAndSpawnAbility; None: the
    /// damaged ability.
    void CreateAllAbilities() override;
    /// The inhale goes with the boss.
    void OnDestroy() override;

private:
    /// A walking bomber's blast hits by the damaged ability's "BombDamageMult".
    void PreHitHandler(EnemyScript* enemy, TargetHitInfo& hitInfo, const SourcePtr& source);
    void EnragedHandler(EnemyAbility* ability);
    engine::Routine MoveRoutine(std::function<void()> onComplete, CoreGameController::WaitHandle handle);

    std::optional<engine::SoundId> loopingInhale;
    std::vector<engine::Subscription> subscriptions_;
};

class PusherBossBasicEnemyScript : public PusherBossEnemyScript {
public:
    static constexpr std::string_view ClassName = "PusherBossBasicEnemyScript";
    const EnumTable& AnimationEnumType() const override;
};
