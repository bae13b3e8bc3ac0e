#pragma once
// Auras: abilities that strengthen, hasten or heal the enemies around their owner.
//
// EnemyAuraAbility keeps two permanent buffs (damage dealt, damage taken) on every enemy of a
// rectangle around its owner, the owner included, and takes them off enemies that leave it.
// Each instance keeps its own buffs, so an aura enemy with three instances gives three pairs.
// The buffs go with their source's enemy, so the owner's death takes every one of them off.
// The aura refreshes when its trigger fires, at every player turn start, after every hero
// active skill, when its owner changes cells outside a walk, and when a stun, silence or
// sleep leaves its owner; such an effect arriving takes the buffs off the enemies outside.
//
// "AreaX" is the rectangle's width in columns and "AreaY" its height in rows; their defaults
// are the owner's width and height plus 2 x "Size".
//
// EnemyMoveAuraAbility gives "ExtraSteps" extra movement steps instead, skipping totems and
// "NonEssential" enemies unless "AffectNonEssentialTags". EnemyHealingAuraAbility heals the
// enemies around its owner (not itself, other healers or the poisoned) by its owner's current
// HP x "HealMult" each time it is used.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/skills/passive/TargetFilter.h"

class Effect;

/// Registers the classes of this file with the ability registry.
void RegisterAuraAbilityClasses();

class EnemyAuraAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "EnemyAuraAbility";

    /// The base's, the area keys, the two buffs' parameters, the particles and the refresh
    /// listeners.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The refresh: buffs off the enemies that left the rectangle, on those that entered.
    /// A dead, stunned or silenced owner refreshes nothing (the cooldown keeps running).
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The default template of the aura's particles.
    virtual std::string psResourcePath() const { return "ParticleSystem/Enemies/Effect/BuffAura"; }
    /// The effects put on `enemy`, none when it is skipped.
    virtual std::vector<Effect*> AddEffectsToTarget(EnemyScript* enemy);

    /// The effects this instance keeps on one enemy.
    struct AppliedEntry {
        engine::Handle<EnemyScript> enemy;
        std::vector<engine::Handle<Effect>> effects;
    };
    /// The enemies this instance keeps effects on, in the order they entered.
    const std::vector<AppliedEntry>& AppliedEffects() const { return currentlyAppliedEffects; }

    bool IsAdditiveDamageBonus = true;
    int size = 1;
    int areaX = 3;
    int areaY = 3;
    int rangeX = 1;
    int rangeY = 1;
    float damageMult = 1;
    float damageTakenMult = 1;
    TargetFilter targetFilter;

protected:
    /// A permanent buff of `buffParameters` (copied) on `enemy`, ended with its source's enemy.
    Effect* AddBuff(EnemyScript* enemy, const engine::Dictionary& buffParameters);

    std::vector<AppliedEntry> currentlyAppliedEffects;
    engine::Dictionary damageMultParams;
    engine::Dictionary damageTakenMultParams;
    bool isAfterGameStart = false;

private:
    /// The enemies of the rectangle now.
    std::vector<EnemyScript*> CurrentTargets() const;
    /// Takes this instance's effects off the enemies not among `targets`.
    void RemoveOutside(const std::vector<EnemyScript*>& targets);
    void ShowParticles(bool show);
    void OnOwnerEffectAdded(Effect* effect);
    void OnOwnerEffectRemoved(Effect* effect);

    engine::Handle<engine::GameObject> auraPs_;
    std::vector<engine::Subscription> subscriptions_;
};

class EnemyMoveAuraAbility : public EnemyAuraAbility {
public:
    static constexpr std::string_view ClassName = "EnemyMoveAuraAbility";
    static constexpr std::string_view ExtraStepsTag = "ExtraSteps";
    static constexpr std::string_view AffectsNonEssentialTag = "AffectNonEssentialTags";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The speed aura's particles for a speed-aura owner, the hot necromancer's otherwise.
    std::string psResourcePath() const override;
    /// One ExtraStep buff; none for totems and "NonEssential" enemies unless asked.
    std::vector<Effect*> AddEffectsToTarget(EnemyScript* enemy) override;

    int extraSteps = 0;
    bool includeNonEssentialTags = false;

private:
    engine::Dictionary buffEffectParameters;
};

class EnemyHealingAuraAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "EnemyHealingAuraAbility";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Heals the neighbours within `size` cells by the owner's current HP x `healMult`.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The amount one neighbour is healed by now.
    float HealAmount() const;

    int size = 1;
    float healMult = 1;
};
