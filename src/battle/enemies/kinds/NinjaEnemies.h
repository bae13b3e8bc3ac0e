#pragma once
// The ninjas and the ninja boss, who share one animation vocabulary.
//
// The ninja kinds strike from row 0 (NinjaAttackAbility), throw back at a hero after the first
// damage of a turn (NinjaCounterAbility) and, once they have lost a set share of their HP within
// one turn window (reset at spawn, turn start and turn end), throw a smoke bomb that makes them
// intangible; the medium and strong bombs first throw the counter's weapon at every living hero
// (AttackAllHeroes).
//
// The ninja boss marks the living hero nearest to it at battle start and at every turn end,
// and shows a target marker on that hero's cell while its attack is ready; its action throws
// sais at the marked hero's column. While the marker shows the mark is kept, so the attack goes
// to the hero marked when the marker appeared. A hero that has fallen is never marked nor kept
// marked: the boss marks the nearest living hero instead, or nobody. In every movement phase
// it leaps (NinjaBossMoveAbility) instead of walking; critical ball hits hurt it by
// "CritDamageMult" of its damaged ability; below its enrage threshold it enrages once.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemyScript.h"

class EnemyAbilitySource;
class HeroScript;
class NinjaAttackAbility;
class NinjaBossActionAbility;
class NinjaBossDamagedAbility;
class NinjaBossMoveAbility;
class NinjaBossPostMoveAbility;
class NinjaCounterAbility;
class SmokeBombAbility;

/// Registers the ninja kinds and the ninja boss with the kind registry.
void RegisterNinjaKinds();

ZV_ENUM(NinjaEnemyAnim, int, None = 0, Idle = 1, DisappearStart = 2, DisappearEnd = 3, ThrowStart = 4, ThrowEnd = 5,
        WalkStart = 6, WalkMid = 7, WalkEnd = 8, JumpStart = 9, JumpMid = 10, JumpEnd = 11, Damage1 = 12,
        Damage2 = 13, Damage3 = 14, Death = 15, IdleToAttackReady = 16, AttackReady = 17, WalkStartAttack = 18,
        WalkMidAttack = 19, WalkEndAttack = 20, AttackStart = 21, AttackEnd = 22)
ZV_ENUM(NinjaBossEnemyAnim, int, None = 0, Idle = 1, DisappearStart = 2, DisappearEnd = 3, ThrowStart = 4,
        ThrowEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, JumpStart = 9, JumpMid = 10, JumpEnd = 11,
        Damage1 = 12, Damage2 = 13, Damage3 = 14, Death = 15, IdleToAttackReady = 16, AttackReady = 17,
        WalkStartAttack = 18, WalkMidAttack = 19, WalkEndAttack = 20, AttackStart = 21, AttackEnd = 22,
        EntranceAttackEnd = 23)

class NinjaEnemyScript : public EnemyScript {
public:
    const EnumTable& AnimationEnumType() const override;
    void OnSpawn() override;
    void OnTurnStart() override;
    void OnTurnEnd() override;
    /// At row 0 the attack-ready pose, else idle.
    void PlayDefaultAnimation() override;
    /// The attack's damage.
    float GetDisplayDamage() const override;
    /// The common damage (no hit animation while a counter-throw is under way; blocked damage
    /// shown, shields and evasion respected), then the smoke bomb check.
    TargetHitInfo Damage(const DamageRequest& request) override;
    /// The smoke bomb when at least its "HealthThreshold" of the maximum HP went since the turn
    /// window began, the ninja lives and is not silenced.
    void CheckShadowAbility();
    /// The counter's weapon at every living hero, each pick offered to the redirect hooks; each
    /// weapon holds a wait handle of the ninja until it lands.
    void AttackAllHeroes();
    /// A counter-throw is under way.
    bool IsThrowing() const;
    float CurrentHPTurnStart() const { return currentHPTurnStart; }

    NinjaAttackAbility* ninjaAttackAbility = nullptr;
    NinjaCounterAbility* ninjaCounterAbility = nullptr;
    SmokeBombAbility* smokeBombAbility = nullptr;

protected:
    /// OnAction: NinjaAttackAbility; OnHit: NinjaCounterAbility with the kind's weapon; None:
    /// the kind's smoke bomb.
    void CreateAllAbilities() override;
    virtual SmokeBombAbility* CreateSmokeBomb() = 0;
    virtual std::string_view CounterProjectile() const = 0;
    void ResetTurnVariables() { currentHPTurnStart = CurrentHP(); }

private:
    void AttackHero(HeroScript* target);
    float currentHPTurnStart = 0;
};

class NinjaWeakEnemyScript : public NinjaEnemyScript {
public:
    static constexpr std::string_view ClassName = "NinjaWeakEnemyScript";

protected:
    SmokeBombAbility* CreateSmokeBomb() override;
    std::string_view CounterProjectile() const override { return "NinjaWeakShuriken"; }
};

class NinjaMediumEnemyScript : public NinjaEnemyScript {
public:
    static constexpr std::string_view ClassName = "NinjaMediumEnemyScript";

protected:
    SmokeBombAbility* CreateSmokeBomb() override;
    std::string_view CounterProjectile() const override { return "NinjaMediumKunai"; }
};

class NinjaStrongEnemyScript : public NinjaEnemyScript {
public:
    static constexpr std::string_view ClassName = "NinjaStrongEnemyScript";
    /// Nothing while attacking (its strike plays its own animations), else the ninja's.
    void PlayDefaultAnimation() override;

protected:
    SmokeBombAbility* CreateSmokeBomb() override;
    std::string_view CounterProjectile() const override { return "NinjaStrongSai"; }
};

class NinjaBossEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "NinjaBossEnemyScript";
    static constexpr std::string_view entranceResource = "ParticleSystem/Enemies/Effect/NinjaBossSmokeLinger";
    static constexpr std::string_view TARGET_PS = "ParticleSystem/Enemies/Attack/NinjaBossTargetCell";
    static constexpr engine::Vec3 positionOffset{0, -0.3f, 8};
    static constexpr float MARKER_GROW_TIME = 0.2f;
    static constexpr float MARKER_START_SCALE = 0.1f;
    static constexpr float MARKER_FULL_SCALE = 1.5f;
    static constexpr float MARKER_REMOVE_DELAY = 0.3f;
    static constexpr float MARKER_SHRINK_TIME = 0.1f;
    static constexpr float MARKER_SHRUNK_SCALE = 0.5f;

    const EnumTable& AnimationEnumType() const override;
    /// The boss's set-up with "SkipEnterAnimation", its handlers, and the lingering smoke.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    void OnGameStart() override;
    void OnTurnStart() override;
    /// Marks a hero, the enrage check, the marker when the attack is ready, the boss's turn end.
    void OnTurnEnd() override;
    /// The action ability's readiness.
    bool WillAttack() const override;
    void PlayDefaultAnimation() override;
    /// The leap in every movement phase its status allows, on the next scheduler step.
    void OnMove() override;
    float GetDisplayDamage() const override;

    /// The living hero nearest the boss's view centre becomes the mark, unless the marker shows
    /// for a hero still standing. Nothing changes without a living hero.
    void UpdateHeroTargeting();
    /// The marker at the mark's position, growing; nothing when one shows or nobody is marked.
    void ActivateTargetingPS();
    /// The marker shrinks and goes 0.3 s later; nothing when none shows.
    void DestroyTargetingPS();
    bool IsTargetingShown() const { return targetingPS.Get() != nullptr; }
    /// The marked hero while it stands; null otherwise.
    HeroScript* MarkedHero() const;

    engine::Handle<HeroScript> AttackHero;
    engine::Vec3 AttackPosition{};
    NinjaBossActionAbility* actionAbility = nullptr;
    NinjaBossMoveAbility* moveAbility = nullptr;
    NinjaBossPostMoveAbility* postMoveAbility = nullptr;
    NinjaBossDamagedAbility* damagedAbility = nullptr;

protected:
    void CreateAllAbilities() override;
    void OnDestroy() override;

private:
    void OnPreHit(TargetHitInfo& hitInfo, const SourcePtr& source);
    void EnragedHandler();
    void OnMoveAbilityComplete();

    engine::Handle<engine::GameObject> targetingPS;
    CoreGameController::WaitHandle wait;
    std::vector<engine::Subscription> handlers_;
};
