#pragma once
// The clumsy kinds, which lose their weapon when hit.
//
// The clumsy swordfighter drops its sword at any damage or ball strike: the sword flies off
// in an arc and comes to rest on a free spot a little farther from the heroes, where a
// placeholder blocks its cells. On its next action the swordfighter hops onto the sword and
// picks it up (the whole action of that turn); until its next move phase it cannot be disarmed
// again. Holding its sword it walks toward row 0 and strikes from there.
//
// The clumsy archers are knocked down by a hit during the player's turn: an arrow falls from
// their hands, they skip their next shot, and they get up after their move with the attack's
// cooldown started afresh. The acid, poison and ice archers bind only their status arrows and
// never teleport on spawn.

#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/KindSupport.h"

class ArcherAttackAbility;
class ClumsySwordfighterPathAbility;
class DummyGridObjectScript;
class EnemySource;

ZV_ENUM(ClumsySwordfighterEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3,
        AttackStart = 4, AttackEnd = 5, FallenIdle = 6, WalkStart = 7, WalkMid = 8, WalkEnd = 9, Damage1 = 10,
        Damage2 = 11, Damage3 = 12, Death = 13, JumpStart = 14, JumpMid = 15, JumpToIdle = 16)
ZV_ENUM(ClumsyArcherEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, AttackReadyToFallenIdle = 6, FallenIdle = 7, FallenDamage1 = 8, FallenDamage2 = 9,
        FallenDamage3 = 10, FallenDeath = 11, FallenToIdle = 12, WalkStart = 13, WalkMid = 14, WalkEnd = 15,
        SummonStart = 16, SummonEnd = 17, Damage1 = 18, Damage2 = 19, Damage3 = 20, Death = 21,
        IdleToDestructReady = 22, DestructReady = 23, Destruct = 24)

class ClumsySwordfighterEnemyScript;

/// The dropped sword: it flies in a spinning arc to its resting place and bounces there.
class ClumsySwordfighterSword : public engine::Component {
public:
    static constexpr float INIT_VEL = 4.5f;
    static constexpr float GRAVITY = -18;
    static constexpr float MOVE_TO_POS_TIME = 0.6f;
    static constexpr int BOUNCE_COUNT = 3;
    static constexpr float END_ROTATION = 720;
    static constexpr const char* PoofPath = "ParticleSystem/Enemies/General/ClumsySwordfighterPoof";

    /// Flies from `startPos` to `endPos`, bounces three times and rests at `endPos` less the
    /// effects' depth offset; `onComplete` at the third landing.
    void BounceClumsySword(ClumsySwordfighterEnemyScript* owner, engine::Vec3 startPos, engine::Vec3 endPos,
                           std::function<void()> onComplete);

    engine::Handle<ClumsySwordfighterEnemyScript> clumsyOwner;
    std::function<void()> onCompleteAction;

protected:
    /// Tells the owner the sword is gone (which removes the placeholder).
    void OnDestroy() override;
};

class ClumsySwordfighterEnemyScript : public EnemyScript, public ClumsySwordfighter, public SwordRetriever {
public:
    static constexpr std::string_view ClassName = "ClumsySwordfighterEnemyScript";
    static constexpr int MAX_KNOCKBACK = 2;
    static constexpr int MAX_KNOCKBACK_ROW0 = 1;
    static constexpr const char* SwordDropPath = "ParticleSystem/Enemies/General/ClumsySwordDrop";

    /// The common initialisation, then its source and the damage listener.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// The common hook, then the landing-sound counter back to 0.
    void OnTurnStart() override;
    void OnTurnEnd() override;
    /// The common hook; then it may be disarmed again.
    void OnPostMove() override;
    using EnemyScript::PlayPathingAnimation;
    void PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex, int numMovementActions,
                              float duration, std::function<void()> onComplete) override;
    /// Armed in row 0 and at rest: the attack-ready pose; armed: idle; disarmed: fallen.
    void PlayDefaultAnimation() override;
    float GetDisplayDamage() const override;
    /// Its own melee row, then its abilities' rows.
    std::vector<AbilityDisplayInfo> GetAllAbilityDisplayInfos() const override;

    bool HasSword() const override { return hasSword; }
    bool PickedUpSwordThisTurn() const override { return pickedUpSwordThisTurn; }
    /// Knocks the sword out toward `hitSide` (nothing while disarmed or just re-armed).
    void InterruptSwordfighter(::Side hitSide) override;
    bool HoldsSword() const override { return hasSword; }
    void SetSwordAttacking(bool attacking) override { IsSwordAttacking = attacking; }
    void HideSword() override;
    void DestroySword() override;
    /// Where the knocked-out sword comes to rest; its own cell when nowhere is free.
    ::BoardPosition FindBoardPosition(::Side hitSide) const;

    bool IsSwordAttacking = false;
    ClumsySwordfighterAttackAbility* attackAbility = nullptr;
    ClumsySwordfighterPathAbility* pathAbility = nullptr;
    engine::Handle<engine::GameObject> swordDropObject;
    engine::Handle<DummyGridObjectScript> dummyGridObject;
    EnemyKinds::SteppedWalk walk;

protected:
    void CreateAllAbilities() override;
    void OnDestroy() override;

private:
    void WaitAndSpawn(::Side hitSide);
    bool hasSword = true;
    bool pickedUpSwordThisTurn = false;
    std::shared_ptr<EnemySource> enemySource;
    engine::Subscription damaged_;
};

class ClumsyArcherEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "ClumsyArcherEnemyScript";
    static constexpr float ArcherMoveAnimationSpeed = 4;
    static constexpr float yOffset = 0.7f;
    static constexpr const char* ArrowDropPath = "ParticleSystem/Enemies/General/ClumsyArrowDrop";

    /// The common initialisation, then the listeners of hits and of the player's turn.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// A knocked-down archer skips its shot; everything else as usual.
    void UseAbility(EnemyAbilityTrigger trigger, std::function<void()> onComplete = {}) override;
    /// A knocked-down archer gets up, its attack's cooldown restarted; then the common hook.
    void OnPostMove() override;
    void PlayDefaultAnimation() override;
    void PlayNonAttackIdleAnimation() override;
    /// Standing and not about to self-destruct: the common reaction; otherwise a flash and a
    /// fallen hit animation.
    void PlayEnemyHitAnimation() override;
    float GetDisplayDamage() const override;
    std::vector<AbilityDisplayInfo> GetAllAbilityDisplayInfos() const override;

    /// Counts a hit; `hitCountMax` of them in one player turn knock the archer down.
    void EnemyDamagedHandler();
    void InterruptArcher();
    void ResetCurrentReductionCount() { currentHitcount = 0; }
    /// In row 0 of a kind that self-destructs there.
    bool IsInSelfDestructPosition() const;

    bool InterruptedThisTurn = false;
    int hitCountMax = 1;
    int currentHitcount = 0;
    ArcherAttackAbility* archerAttackAbility = nullptr;

protected:
    void Start() override;
    /// OnAction: ArcherAttackAbility with the clumsy arrow; OnSpawn: EnemySpawnTeleportAbility.
    void CreateAllAbilities() override;
    /// The dropped-arrow effect of the kind.
    virtual const char* ArrowDropPrefab() const { return ArrowDropPath; }
    /// Binds `Attack` alone under OnAction.
    template <class Attack>
    void BindStatusArrows();

private:
    void WaitAndSpawn();
    engine::Subscription damaged_;
    engine::Subscription playerTurn_;
};

class DOTArcherEnemyScript : public ClumsyArcherEnemyScript {
public:
    static constexpr std::string_view ClassName = "DOTArcherEnemyScript";
    static constexpr const char* PoisonArrowDropPath = "ParticleSystem/Enemies/General/PoisonArrowDrop";

protected:
    void CreateAllAbilities() override;
    const char* ArrowDropPrefab() const override { return PoisonArrowDropPath; }
};

class PoisonArcherEnemyScript : public ClumsyArcherEnemyScript {
public:
    static constexpr std::string_view ClassName = "PoisonArcherEnemyScript";

protected:
    void CreateAllAbilities() override;
    const char* ArrowDropPrefab() const override { return DOTArcherEnemyScript::PoisonArrowDropPath; }
};

class StunArcherEnemyScript : public ClumsyArcherEnemyScript {
public:
    static constexpr std::string_view ClassName = "StunArcherEnemyScript";
    static constexpr const char* IceArrowDropPath = "ParticleSystem/Enemies/General/IceArrowDrop";
    static constexpr const char* IcePath = "ParticleSystem/ClumsyArcherIcePS_V1";

    /// The archers', then its lasting ice effect.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;

protected:
    void CreateAllAbilities() override;
    const char* ArrowDropPrefab() const override { return IceArrowDropPath; }
};
