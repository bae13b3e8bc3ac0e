#pragma once
// Melee attacks: the enemy hops down onto the closest hero, strikes at the hit frame of its
// attack animation (or its lunge) and hops back; it never self-destructs. The effect form
// puts a status effect on the hero before the strike; the front blocker always lunges.
//
// A hero that died between the pick and the strike is not struck: the strike goes to another
// living hero near the enemy, or nowhere when none lives. "DestroyAfterAttack" ends the enemy
// where it struck, by its own hand (no hero is credited).
//
// Parameters: "FakeAttackAnimation" (false: lunge instead of the attack animation); the
// effect form "EffectType" (None; Poison, ArcherChilled and ArcherAcid apply), "EffectMult"
// (1: the chill fraction or the acid damage factor) and "Duration" (the effect's turns); with
// those of EnemyAttackAbility ("Range" 0: row 0 only).

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/model/EffectType.h"

class SwordsmanEnemyScript;

class MeleeAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "MeleeAttackAbility";
    static constexpr float HOP_DURATION = 0.25f;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Stagger, pick, hop in, strike, hop back, Complete; without an owner only Complete.
    void Activate() override;
    /// The lunge with "FakeAttackAnimation", else the attack animation.
    void PlayAttackAnimation(Action onHitAction, Action onCompleteAction) override;
    /// Damages the struck hero (see the note above) with the current damage.
    Action GetOnHitAction() override;
    /// One short row: the damage, under "iconSelfdestruct" when the enemy dies attacking.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The end of the strike: the death of a DestroyAfterAttack enemy, else the hop back to
    /// `startPosition`, `onComplete` and Complete.
    Action GetOnHitComplete(engine::Vec3 startPosition, Action onComplete);

    bool fakeAttackAnimation = false;

protected:
    /// Where the hop leaves from and comes back to: the owner's object where it stands.
    virtual engine::Vec3 HopStartPosition() const;
    /// The hero picked for this attack while it still stands; else another living hero near
    /// the owner; null when none lives.
    ITarget* StrikeTarget();
    /// The strike's damage on `struck` from `source`.
    void Strike(ITarget* struck, const std::shared_ptr<EnemyAbilitySource>& source);

    ITarget* target = nullptr;
    engine::Handle<engine::Object> targetLife;
};

/// The hop attack from the owner's own cell: the same hop in, strike and hop back, always
/// with the attack animation and one plain damage row. No kind of the data set binds it; a
/// design binds it by name.
class SwordsmanAttackAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "SwordsmanAttackAbility";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The damage row under the melee icon.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The owner when it is a swordsman, else null.
    SwordsmanEnemyScript* swordsmanOwner = nullptr;

protected:
    /// The world position of the owner's board cell.
    engine::Vec3 HopStartPosition() const override;
};

class MeleeEffectAttackAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "MeleeEffectAttackAbility";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The effect, then the strike with this ability's own source.
    Action GetOnHitAction() override;
    /// The melee row, then the effect's sentence row for the three supported effects.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The status effect on `struck` for Duration turns, with fresh parameters each time.
    void ApplyEffect(ITarget* struck);
    /// The owner's current damage x effectMult.
    float GetDotDamage() const;

    float effectMult = 1;
    ::EffectType effectType = ::EffectType::None;
    std::shared_ptr<EnemyAbilitySource> source;
};

class FrontBlockerAttackAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "FrontBlockerAttackAbility";
    /// Always the lunge.
    void PlayAttackAnimation(Action onHitAction, Action onCompleteAction) override;
};
