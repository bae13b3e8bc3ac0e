#pragma once
// The ninja's answers to being hurt. NinjaCounterAbility strikes back: the first damage of a
// turn (from any source: it listens to the owner's damage, not to ball contacts) arms a
// counter that comes "AttackDelay" seconds later (quicker at a higher ball speed), or at the
// latest when the balls have returned; the ninja then throws its weapon at a random living
// hero, up to "MaxAttacksPerTurn" throws a turn. A throw ends on a hit, when no hero is left,
// when the owner dies, or 1.5 s after it began, whichever comes first; every wait handle it
// took is released by then.
//
// The smoke bombs (SmokeBombAbility and its three kinds) make a ninja that lost a large share
// of its HP within one turn intangible for "Duration" turns: the weak one jumps forward, the
// medium one volleys and jumps to the row nearest the heroes, the strong one hides its
// neighbours in smoke too; the medium and strong ones first throw the ninja's weapon at every
// living hero (NinjaEnemyScript::AttackAllHeroes). Each bomb's cloud lingers until the next
// player turn starts. Each intangibility gets its own copy of the ability's parameters
// (with "IsCooldownDisabledOnFirstTurn" false unless the data says otherwise); the ability's
// and the design's dictionaries are never written.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/CoreGameController.h"

class HeroScript;

/// Registers the classes of this file with the ability registry.
void RegisterNinjaAbilityClasses();

/// The ninja's strike from row 0: the melee hop at a hero, the ninja's attack-ready pose
/// again once it is back.
class NinjaAttackAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "NinjaAttackAbility";
    /// The melee completion, then the owner's default animation.
    void Complete() override;
};

class NinjaCounterAbility : public OnHitAbility {
public:
    static constexpr std::string_view ClassName = "NinjaCounterAbility";
    static constexpr float TRAVEL_TIME_FACTOR = 0.64f;
    static constexpr float THROW_SAFETY_TIME = 1.5f;
    static constexpr std::string_view ProjectileFolder = "Prefabs/EnemyAttack/";

    /// The base's, the four keys, and the battle's and the owner's listeners.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The weapon: the template "Prefabs/EnemyAttack/" + `prefabName`.
    void SetProjectilePrefab(const std::string& prefabName) { ProjectilePrefab = std::string(ProjectileFolder) + prefabName; }
    /// The owner's current damage x DamageMult.
    float GetCurrentDamage() const;
    /// Arms the counter on the first damage of the turn.
    void OnEnemyDamaged(EnemyScript* enemy, float damageDealt);
    /// The throw: "ThrowStart", then a weapon at a random living hero.
    void Attack();
    /// The pending counter goes, with its wait.
    void StopDelayedAttack();
    /// The running throw ends, with its wait.
    void EndThrow();
    /// The counter may arm again.
    void ResetTurn();

    float AttackDelay = 1;
    float DamageMult = 1;
    int MaxAttacksPerTurn = 1;
    bool TrackProjectile = false;
    bool IsThrowing = false;
    std::string ProjectilePrefab;
    int AttacksThisTurn() const { return attacksThisTurn; }
    bool IsArmed() const { return delayedAttack.has_value(); }

protected:
    void OnDestroy() override;

private:
    void AttackHero(HeroScript* target);
    void OnGameEndInitiated();

    bool damagedThisTurn = false;
    int attacksThisTurn = 0;
    CoreGameController::WaitHandle delayedWait;
    CoreGameController::WaitHandle attackComplete;
    std::optional<engine::RoutineHandle> delayedAttack;
    std::optional<engine::RoutineHandle> endThrow;
    std::vector<engine::Subscription> battleSubscriptions_;
    engine::Subscription damaged_;
};

/// The cloud a smoke bomb leaves: it lingers until the next player turn starts, then thins out
/// (its emission stops) and goes FADE_TIME later.
class NinjaSmokeBombLingerScript : public engine::Component {
public:
    static constexpr float FADE_TIME = 2;
    /// Emission off, and the object goes after FADE_TIME (with it, if it goes first).
    void FadeAndDestroyPS();

protected:
    void Start() override;

private:
    engine::Subscription turnStart_;
};

class SmokeBombAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "SmokeBombAbility";
    static constexpr float DAMAGE_WAIT_DURATION = 0.1f;
    static constexpr std::string_view LingerPath = "ParticleSystem/Enemies/Effect/NinjaSmokeBombLinger";

    /// The attack's, "HealthThreshold" (0.5), the intangibility's own parameters, ranged.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The kind's smoke bomb; the base throws none.
    virtual void TriggerIntangibility() {}
    /// Whether losing HP down to `currentHP` from `turnStartHP` throws the bomb: at least
    /// HealthThreshold of the maximum lost this turn, still alive, not silenced.
    bool ShouldTrigger(float turnStartHP, float currentHP) const;

    float HealthThreshold = 0.5f;
    /// What every intangibility is created with (a copy each time).
    engine::Dictionary intangibilityParams;

protected:
    /// An intangibility of Duration turns on `enemy`; null when refused (or Duration is 0).
    Effect* CreateIntangibility(EnemyScript* enemy);
    /// The lingering smoke under `enemy`.
    void SpawnLinger(EnemyScript* enemy, float scale = 1);
    /// Moves the owner to `target` on the board at once, then the jump animations;
    /// `onLanded` when the jump is over.
    void Jump(::BoardPosition target, std::function<void()> onLanded);
    /// The empty cell of the lowest row of [minRow, maxRow) (ties drawn at random), or the
    /// owner's own cell.
    ::BoardPosition FarthestForwardCell(int minRow, int maxRow) const;
    /// The owner's counter, when it has one.
    NinjaCounterAbility* Counter() const;
};

class SmokeBombWeakAbility : public SmokeBombAbility {
public:
    static constexpr std::string_view ClassName = "SmokeBombWeakAbility";
    /// Intangible, then after 0.1 s (and once the counter's throw is over) a jump up to Range
    /// rows forward. Nothing while one is under way or while already intangible.
    void TriggerIntangibility() override;
    bool IsTriggering() const { return isTriggering; }

private:
    engine::Routine WeakRoutine();
    bool isTriggering = false;
    CoreGameController::WaitHandle jumpComplete;
};

class SmokeBombMediumAbility : public SmokeBombAbility {
public:
    static constexpr std::string_view ClassName = "SmokeBombMediumAbility";
    /// The volley, the throw, intangible at once, and a jump to the empty cell nearest the
    /// heroes.
    void TriggerIntangibility() override;

private:
    void JumpForward();
    CoreGameController::WaitHandle attackComplete;
};

class SmokeBombStrongAbility : public SmokeBombAbility {
public:
    static constexpr std::string_view ClassName = "SmokeBombStrongAbility";
    static constexpr std::string_view BurstPath = "ParticleSystem/Enemies/Effect/NinjaSmokeBombBurst";
    /// The volley, the throw, and the owner and every enemy within Range cells intangible.
    void TriggerIntangibility() override;
};
