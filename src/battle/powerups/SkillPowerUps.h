#pragma once
// The power-up kinds that skills and enemy drops put on the board for the heroes: the ale cask
// of the dwarven-ale skill, the coin an enemy drops and the ingredient of the master mixer.
//
// The cask stays: once per player turn a ball sends a draught to the most wounded hero, which
// heals it and grows one damage buff per hero up to a cap; the cask refills at the turn's end
// and lasts its count of player turns whether it was touched or not. The coin is collected at
// its first contact, or without a ball when the last enemy dies; one that reaches row 0 is
// lost. The ingredient is collected at its first contact.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/foundation/ZVEnum.h"

class ActiveSkillMasterMixer;
class CoinPickupAnimation;
class DwarvenAle;

class CaskPowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "CaskPowerUpScript";
    struct CaskParamTags {
        static constexpr std::string_view HealAmount = "HealAmount";
        static constexpr std::string_view DamageMult = "DamageMult";
        static constexpr std::string_view DamageMax = "DamageMax";
    };
    static constexpr std::string_view FirePs = "ParticleSystem/Heroes/Attack/ArrowShoot";
    static constexpr std::string_view TrailPs = "ParticleSystem/DwarvenAleTrail";
    static constexpr std::string_view HealPs = "ParticleSystem/Heroes/HeroHealPS";
    static constexpr float FlightDuration = 1;

    /// The base Init, the tuning from the creation parameters (heal 10, damage 1.05, cap 2)
    /// and the cask, whose full bottle is the icon.
    [[nodiscard]] bool Init(::BoardPosition position, const PowerUpBaseInfo& info, const engine::Dictionary& extraParams,
                            SourcePtr creationSource) override;
    /// Once per player turn: the draught flies to the hero with the most HP missing (from a
    /// random start, which wins ties it is part of) and OnPowerUpCollected is raised at once.
    void Trigger(HeroScript* owner, BallScript* ball) override;
    /// The turn's end after a use: the cask refills and counts one turn down; it stays.
    void CollectPowerUp(HeroScript* owner, BallScript* ball) override;

    /// The hero the last draught went to.
    HeroScript* AffectedHero() const { return affectedHero.Get(); }

protected:
    bool InitKind() override;

private:
    /// Heals the hero and replaces its cask damage buff by one grown by the damage amount, up
    /// to the cap.
    void Drink(HeroScript* hero);
    DwarvenAle* Cask() const { return cask.Get(); }

    float healAmount = 10;
    float ballDamageMult = 1.05f;
    float damageMax = 2;
    engine::Handle<HeroScript> affectedHero;
    engine::Handle<DwarvenAle> cask;
};

class CoinPickupPowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "CoinPickupPowerUpScript";
    static constexpr std::string_view INDIVIDUAL_GOLD_AMOUNT = "INDIVIDUAL_GOLD_AMOUNT";
    /// The killed enemy's world position: Value::FromObject of an engine::Vec3. Required.
    static constexpr std::string_view SOURCE_ENEMY_POSITION_KEY = "SOURCE_ENEMY_POSITION_KEY";

    /// The base Init, then the coin bouncing out of the enemy: solid at once, or at the next
    /// player turn when balls are in flight. False without the enemy's position.
    [[nodiscard]] bool Init(::BoardPosition position, const PowerUpBaseInfo& info, const engine::Dictionary& extraParams,
                            SourcePtr creationSource) override;
    /// Collected at once (hiding the coin).
    void Trigger(HeroScript* owner, BallScript* ball) override;
    /// On row 0 the coin is lost, then the base move expires it.
    void OnMove() override;

    int GoldValueInPickup = 0;
    bool PickupExpired = false;

protected:
    bool InitKind() override { return true; }

private:
    void TurnSolid();

    engine::Handle<CoinPickupAnimation> coin;
    engine::Subscription turnStart_;
    engine::Subscription enemyDestroyed_;
};

/// The ingredients of the master mixer.
ZV_ENUM(MixerIngredient, int, Blue = 0, Yellow = 1, Red = 2)

class MasterMixerIngredientPowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "MasterMixerIngredientPowerUpScript";
    struct MasterMixerIngredientPowerUpTags {
        static constexpr std::string_view INGREDIENT_TYPE = "IngredientType";
        static constexpr std::string_view INGREDIENT_SPRITE_PREFIX = "MasterMixerIngredient";
    };

    /// The ingredient ("IngredientType" of the creation parameters, default Blue) before the
    /// base Init, whose effects depend on it; then its icon.
    [[nodiscard]] bool Init(::BoardPosition position, const PowerUpBaseInfo& info, const engine::Dictionary& extraParams,
                            SourcePtr creationSource) override;
    /// Seconds of the ingredient's trail to the bottle.
    static constexpr float IngredientFlightSeconds = 0.8f;

    /// Collected at once; the ingredient goes to the mixer skill that made it while its owner
    /// lives: counted at once, poured into the bottle when its trail arrives.
    void CollectPowerUp(HeroScript* owner, BallScript* ball) override;

    MixerIngredient Ingredient() const { return ingredientType; }
    /// The mixer skill that made this power-up, while it lives; null otherwise.
    ActiveSkillMasterMixer* Mixer() const;

protected:
    bool InitKind() override;
    std::string_view spawnPsPath() const override { return spawnPs; }
    std::string_view collectPsPath() const override { return collectPs; }

private:
    MixerIngredient ingredientType = MixerIngredient::Blue;
    std::string spawnPs;
    std::string collectPs;
};
