#pragma once
// Base of every enemy attack: it may attack when off cooldown and its enemy stands within the
// attack's rows, staggers the attacks of one pass by a random delay, plays the attack
// animation (or the short lunge of enemies without one) and lands the hit at its frame. An
// enemy in row 0 whose kind self-destructs (design "DestructMult" above 0) takes the row-zero
// branch instead (EnemyDestructAttackAbility). Ranged subclasses throw an attack object
// (EnemyAttackScript.h) from GetOnHitAction.
//
// The enemy-turn pass waits for the attack through a wait handle on the owner, held from the
// start of ActivateNormal to its finish and released at the latest when the owner goes; the
// ability's completion follows the finish. Every path ends in Complete, the early ones too.
//
// Parameters: "DamageMult" (1), "Range" (0: the farthest row it attacks from; negative: any
// row), "MinRange" (0), "DestroyAfterAttack" (false), with those of EnemyAbility.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "src/battle/abilities/EnemyAbility.h"

class EnemyAttackScript;
class ITarget;
class TargetHitInfo;

class EnemyAttackAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "EnemyAttackAbility";
    static constexpr float MOVE_DISTANCE = 0.6f;
    static constexpr float MOVE_DURATION = 0.1f;
    static constexpr float MOVE_TIMEOUT = 0.2f;
    static constexpr const char* DeathVisualsPath = "ParticleSystem/Enemies/Death/SceneryHeavyDeathIce";

    using Action = std::function<void()>;

    /// The base's, the four keys above, and the player-turn-start listener.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// CheckActivation().
    bool CanActivate() override;
    /// Raises OnAbilityActivated, then ActivateRowZero in row 0 of a self-destructing kind and
    /// ActivateNormal elsewhere, both finishing with Complete(). Without an owner: Complete().
    void Activate() override;
    /// One short row with the current damage.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Whether ActivateNormal waits its random stagger first.
    virtual bool ShouldStaggerAttack() const { return true; }
    /// The attack: stagger, PlayAttackAnimation with GetOnHitAction, then `onComplete`, then
    /// the owner's death when DestroyAfterAttack.
    virtual void ActivateNormal(Action onComplete);
    /// The row-zero branch; the base only calls `onComplete`.
    virtual void ActivateRowZero(Action onComplete);
    /// "AttackStart", then "AttackEnd" with the hit as it begins, then the default animation
    /// and `onCompleteAction`; the owner's wait handle is held throughout.
    virtual void PlayAttackAnimation(Action onHitAction, Action onCompleteAction);
    /// The hit: the base throws GetAttackPrefab() at a random closest hero.
    virtual Action GetOnHitAction();
    /// The template path of the attack object; none in the base.
    virtual std::string GetAttackPrefab() { return {}; }
    /// The owner's current damage x DamageMult; 0 without an owner.
    virtual float GetCurrentDamage() const;
    /// The owner's formula damage of the kind's DestructMult (x `dmgMult`).
    virtual float GetDestructDamage(float dmgMult = 1) const;

    /// Off cooldown, an owner, and its row within [MinRange, Range] (any row below 0 Range).
    bool CheckActivation() const;
    /// The same test, asked by the enemy's WillAttack and by kinds.
    bool CanAttack() const { return CheckActivation(); }
    /// A hero that died after an attack picked it: the attack leaves it alone.
    static bool IsFallenHero(const ITarget* target);
    /// The kind's self-destruct factor; 0 without an owner.
    float DestructMult() const;
    /// The lunge of enemies without an attack animation: MOVE_DISTANCE toward the heroes in
    /// MOVE_DURATION, the hit, and back; each leg given up after MOVE_TIMEOUT.
    void FakeAttackAnimation(Action onHitAction, Action onCompleteAction);
    /// The attack object of the template path `prefab` at the owner's view (toward the camera),
    /// initialised with this ability and `damage`; it holds an owner wait handle until it
    /// lands, after `onLanded` has heard how it landed. Null (nothing held) without a template
    /// carrying an attack object.
    EnemyAttackScript* SpawnAttackObject(const std::string& prefab, float damage,
                                         std::function<void(const TargetHitInfo&)> onLanded = {});

    float DamageMult = 1;
    int Range = 0;
    int MinRange = 0;
    bool DestroyAfterAttack = false;
    /// Hero effects that dodge ranged attacks read it through the damage's source.
    bool IsRangedAttack = false;
    std::string deathVisuals;

protected:
    /// A random stagger from [0, `maxWait`) seconds, then `next` (dropped when the ability goes).
    void AfterStagger(float maxWait, Action next);

private:
    engine::Subscription playerTurnStart_;
};
