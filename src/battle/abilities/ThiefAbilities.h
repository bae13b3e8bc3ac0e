#pragma once
// The thieves' action: instead of shooting, a thief takes something from the heroes (balls, a
// skill's cooldown, maximum health, mana) and turns it into a power-up that a ball wins back.
// The ball, cooldown and mana thieves drop it at once on a free cell; the health thief carries
// its loot and drops it where it dies. With nothing to take a thief fires a plain projectile;
// in row 0 it walks up to a hero, strikes it with the self-destruct damage and walks back.
//
// Loot is never lost or doubled: a drop that finds no cell, or a power-up that cannot be
// made, hands what was taken back to the heroes (ReturnLoot), and the carried loot is dropped
// once, whatever ends the thief.
//
// Parameters: "PowerUpCooldown" (1: turns before a dropped power-up expires), with those of
// the attack bases; each thief adds its own keys.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Object.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/board/BoardPosition.h"

class ActiveSkill;
class Effect;
class HeroScript;
class ITarget;
class PowerUpScript;

/// The events a thief's animation machine hears.
enum class ThiefEnemyEvents : int { None = 0, Hit = 1, AbilityCooldownChanged = 2, Steal = 3, Attack = 4, Destruct = 5 };

class ThiefAttackAbility : public RangedEnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "ThiefAttackAbility";
    static constexpr int SELECTION_INITIAL_ROW = 2;
    static constexpr int SELECTION_FINAL_ROW = 5;
    static constexpr float SCALE_AMOUNT = 1.5f;
    /// Seconds the loot's trail flies from the victim to the thief.
    static constexpr float TRAIL_TIME = 1;
    static constexpr float PLAIN_ATTACK_TIME = 1.5f;
    static constexpr float DROP_DELAY = 0.55f;
    static constexpr float STRIKE_WALK_TIME = 0.25f;
    static constexpr const char* FirePs = "ParticleSystem/Heroes/Attack/ArrowShoot";
    static constexpr const char* LandingPs = "ParticleSystem/Enemies/Movement/LandPoof";

    /// The attack bases' keys, "PowerUpCooldown", and powerUpParameters = {"ExpiryTurnCount"}.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// An owner, and off cooldown or able to strike from row 0: the rows play no part.
    bool CanActivate() override;
    /// The ranged damage row and the self-destruct row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The attack animation with GetStealAction at its hit; then Steal to the owner's machine.
    void ActivateNormal(Action onComplete) override;
    /// The walk up to a hero, the strike and the walk back (or the thief's end).
    void ActivateRowZero(Action onComplete) override;
    /// The strike of the current target by the self-destruct damage.
    Action GetOnHitAction() override;

    /// The power-up id the thief drops.
    virtual std::string createPowerUpName() const = 0;
    /// Takes the loot (may choose its own victim as `target`); whether something was taken.
    virtual bool Steal() = 0;
    virtual void PlayActivationEffects() {}
    /// Where the loot's trail starts.
    virtual engine::Vec3 GetTrailStartPosition() const;
    /// What happens at the hit frame of the steal's animation: the steal, then the loot's trail
    /// from the victim to the thief, then OnLootArrived.
    Action GetStealAction();
    /// The loot has reached the thief: by default its power-up, or the plain attack after a
    /// failed steal; `done` when that is over.
    virtual void OnLootArrived(Action done);
    /// Drops the carried loot on the thief's own cell (the health thief; the others carry none).
    virtual void DropPowerUp();
    /// Gives what the last steal took back to the heroes, when its power-up cannot be dropped.
    virtual void ReturnLoot() {}

    /// After every successful steal.
    engine::Event<> OnGetStealAction;
    /// The health thief's amount taken.
    engine::Event<float> OnSteal;
    /// What the thief's animation machine hears from the ability (Steal, Destruct).
    engine::Event<ThiefEnemyEvents> OnOwnerEvent;
    int powerUpCooldown = 1;
    bool didSteal = false;
    ITarget* target = nullptr;
    /// Handed to the dropped power-up; the thieves add their loot.
    engine::Dictionary powerUpParameters;
    std::string projectilePsPrefab;

protected:
    /// The steal's landing: the loot's power-up, or the plain attack after a failed steal.
    void SpawnPowerUpOrDamageHeroes(Action done);
    /// The plain projectile at `target`, past its shields.
    void Attack(Action done);
    using LandedAction = std::function<void(PowerUpScript*)>;
    /// The power-up `createPowerUpName` on `position` flies in from the thief; `done` once it
    /// has landed (with the power-up, null when it went meanwhile). False when it could not
    /// be made.
    bool CreateAndLandPowerUp(::BoardPosition position, bool force, LandedAction done);
    /// The target while it lives.
    ITarget* LiveTarget() const;
    void SendToOwner(ThiefEnemyEvents event);

    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
    engine::Handle<engine::Object> targetLife_;

    void SetTarget(ITarget* newTarget);
    /// One of the living heroes that `hasLoot` accepts, drawn uniformly; with none, null and
    /// the target becomes a random closest hero (the one the failed steal strikes).
    HeroScript* DrawVictim(const std::function<bool(const HeroScript&)>& hasLoot);
};
