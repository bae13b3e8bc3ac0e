#pragma once
// The ogres. The chained ogre sits in its box (EnrageAbility): hurt by the damage kind its
// design names, it shows its furious loop, and at its next action it breaks out and an angry
// ogre is hurled across the board (OgreSpawnProjectile) to join the battle. The angry ogre is
// a melee enemy that strikes without flinching.
//
// The ogre boss casts a frost missile before its action, smashes a hero in its action, hops
// sideways toward the nearest living hero and down in every movement phase its status allows
// (crushing what it lands on, bosses spared), spawns after moving and enrages once below its
// threshold (its damaged ability also scales the hero-skill damage it takes).
// Its eyes glow while the frost missile is ready.

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemyScript.h"

class EnrageAbility;
class OgreAngryAttackAbility;
class OgreBossActionAbility;
class OgreBossDamagedAbility;
class OgreBossMoveAbility;
class OgreBossPostMoveAbility;
class OgreBossPreActionAbility;

/// Registers the ogre kinds and the ogre boss with the kind registry.
void RegisterOgreKinds();

ZV_ENUM(OgreEnemyAnimation, int, Idle = 0, WalkStart = 1, WalkMid = 2, WalkEnd = 3, Break = 4, Damage1 = 5,
        Damage2 = 6, Damage3 = 7, Death = 8, IdleToEnraged = 9, Enraged = 10, IdleToDestructReady = 11,
        DestructReady = 12, Destruct = 13)
ZV_ENUM(OgreAngryEnemyAnimation, int, SpawnStart = 0, SpawnEnd = 1, Idle = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5,
        Damage1 = 6, Damage2 = 7, Damage3 = 8, Death = 9, IdleToAttackReady = 10, AttackReady = 11,
        WalkStartAttack = 12, WalkMidAttack = 13, WalkEndAttack = 14, AttackStart = 15, AttackEnd = 16)
ZV_ENUM(OgreBossEnemyAnim, int, SpawnStart = 0, SpawnEnd = 1, Idle = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5,
        Damage1 = 6, Damage2 = 7, Damage3 = 8, Death = 9, IdleToAttackReady = 10, AttackReady = 11,
        WalkStartAttack = 12, WalkMidAttack = 13, WalkEndAttack = 14, AttackStart = 15, AttackEnd = 16,
        AttackReadyToIdle01 = 17, AttackReadyToIdle02 = 18, AttackReadyToIdle03 = 19, AttackReadyToIdle04 = 20,
        AttackReadyToIdle05 = 21, AttackReadyToIdle06 = 22, AttackReadyToIdle07 = 23, AttackReadyToIdle08 = 24,
        AttackReadyToIdle09 = 25, AttackReadyToIdle10 = 26, AttackReadyToIdle11 = 27, AttackReadyToIdle12 = 28,
        AttackReadyToIdle13 = 29, AttackReadyToIdle14 = 30, AttackReadyToIdle15 = 31, AttackReadyToIdle16 = 32)

class OgreEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "OgreEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The break-out: PlayBreakAnimation.
    void Enrage(std::function<void()> onComplete);
    /// "Break" once (also when interrupted), then `onComplete`; the box's crack sounds. Holds a
    /// wait handle of the ogre until it has played.
    void PlayBreakAnimation(std::function<void()> onComplete);
    /// Furious while enraging; else destruct-ready at row 0, idle elsewhere.
    void PlayDefaultAnimation() override;
    /// The enrage ability's damage.
    float GetDisplayDamage() const override;

    bool IsEnraging = false;
    EnrageAbility* enrageAbility = nullptr;

protected:
    /// OnAction: EnrageAbility.
    void CreateAllAbilities() override;
};

class OgreAngryEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "OgreAngryEnemyScript";
    static constexpr float IDLE_SPEED = 2;
    const EnumTable& AnimationEnumType() const override;
    /// Attack-ready at row 0, else idle at double speed.
    void PlayDefaultAnimation() override;
    /// The common reaction, none while striking.
    void PlayEnemyHitAnimation() override;
    float GetDisplayDamage() const override;

protected:
    /// OnAction: OgreAngryAttackAbility; OnSpawn: OgreAngryEnterAbility.
    void CreateAllAbilities() override;

private:
    OgreAngryAttackAbility* attackAbility = nullptr;
};

class OgreBossEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "OgreBossEnemyScript";
    static constexpr float FADE_DURATION = 0.25f;
    static constexpr float READY_SPEED = 1.5f;
    static constexpr float IDLE_SPEED = 2;
    static constexpr float VIEW_STRETCH_Y = 1.2f;
    static constexpr float VIEW_RAISE = 0.1f;
    static constexpr int CLOSING_STEPS = 16;
    static constexpr engine::Color baseColor{1, 1, 1, 1};
    static constexpr engine::Color fadeColor{1, 0.5f, 0.5f, 1};

    const EnumTable& AnimationEnumType() const override;
    /// The boss's set-up with "SkipEnterAnimation" and its handlers.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The common scaling, the view stretched by 1.2 in y and raised by 0.1.
    void ScaleViewAndCollider() override;
    void OnTurnStart() override;
    void OnTurnEnd() override;
    /// The hop in every movement phase its status allows, hit animations off meanwhile.
    void OnMove() override;
    /// The eye glow, then attack-ready while the frost missile or the smash could be used.
    void PlayDefaultAnimation() override;
    /// The smash's damage.
    float GetDisplayDamage() const override;
    /// Fades the eyes toward the glow while the frost missile is ready and back when it is not;
    /// a fade runs FADE_DURATION, during which no other starts.
    void TryFadeSprites();
    /// The sixteen closing steps after the enrage's roar, then the default animation.
    void PlayClosingAnimation(std::function<void()> onComplete);
    bool IsSpriteFaded() const { return isSpriteFaded; }
    bool IsFadeRunning() const { return isFadeRunning; }

    OgreBossPreActionAbility* preActionAbility = nullptr;
    OgreBossActionAbility* actionAbility = nullptr;
    OgreBossMoveAbility* moveAbility = nullptr;
    OgreBossPostMoveAbility* postMoveAbility = nullptr;
    OgreBossDamagedAbility* damagedAbility = nullptr;
    std::vector<std::string_view> spritesToFade{"Eye_Left", "Eye_Right"};

protected:
    void CreateAllAbilities() override;
    void OnDestroy() override;

private:
    void EnragedHandler();
    void OnMoveAbilityComplete();

    bool isFadeRunning = false;
    bool isSpriteFaded = false;
    CoreGameController::WaitHandle wait;
    std::vector<engine::Subscription> handlers_;
};
