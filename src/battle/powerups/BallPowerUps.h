#pragma once
// The power-up kinds that act on the balls passing through them: the damage boost buffs each
// ball, the random angle turns balls, and the lasers fire along their row (and column) for
// each ball. Every contact acts; the power-up is removed at the end of the player turn in
// which a ball touched it (collected with no hero), or when it expires.
//
// A contact without a ball (the cleared board collects its power-ups during the enemy turn)
// acts on what is given: the boost and the random angle have no ball to act on, a laser fires
// with the collecting hero's ball damage.

#include <string_view>

#include "engine/scene/HandleList.h"
#include "src/battle/powerups/PowerUpScript.h"

class DamageBoostPowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "DamageBoostPowerUpScript";
    static constexpr std::string_view DamageMultKey = "DamageMult";
    static constexpr std::string_view TriggerPs = "ParticleSystem/Heroes/Skills/Stun";

    /// Each ball once: a one-turn damage buff and the boost's flash; then touched this turn.
    void Trigger(HeroScript* owner, BallScript* ball) override;

protected:
    bool InitKind() override;
    void PlayCollectEffects() override;

private:
    engine::HandleList<BallScript> triggeredBalls;
    engine::Handle<engine::GameObject> triggerGO;
    int duration = 1;
};

class RandomAnglePowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "RandomAnglePowerUpScript";
    static constexpr float scaleFactor = 1.2f;

    /// Turns the ball at its speed: upward with the power-up's probability on its first pass,
    /// with the rest of it on every later pass through the same power-up; then touched.
    void Trigger(HeroScript* owner, BallScript* ball) override;
    /// The ball's new direction: a random one at the same speed, upward when a draw falls
    /// below `upwardsProbability`, else downward.
    static void RandomizeShot(BallScript& ball, float upwardsProbability);

protected:
    bool InitKind() override;
    /// The sound and, unless one runs, a pulse of the power-up and its icon.
    void PlayCollectEffects() override;

private:
    engine::HandleList<BallScript> triggeredBalls;
    float duration = 0.1f;
    float randomDirectionProbability = 0.75f;
    bool currentlyScaling = false;
};

/// The lasers: each ball fires the laser once, damaging the enemies of the line with its
/// owner's ball damage. A laser may copy itself onto the enemies it kills.
class LaserDamageBasePowerUpScript : public PowerUpScript {
public:
    struct PowerUpLaserDamageBaseTags {
        static constexpr std::string_view LaserDamageMult = "LaserDamageMult";
        static constexpr std::string_view OnDeath = "OnDeath";
        static constexpr std::string_view Chance = "Chance";
        static constexpr std::string_view SpawnedFromEnemyDrop = "SpawnedFromEnemyDrop";
    };
    struct PowerUpLaserDamageBaseDefaultValues {
        static constexpr float DamageMult = 0.5f;
        static constexpr float Chance = 0;
    };
    static constexpr std::string_view LaserPs = "ParticleSystem/Heroes/Skills/Stun";

    void Trigger(HeroScript* owner, BallScript* ball) override;

protected:
    bool InitKind() override;
    /// The laser's targets in their order.
    virtual std::vector<ITarget*> LaserTargets() const = 0;
    /// The laser's effects, made stopped by InitKind.
    virtual void CreateLaserEffects() = 0;
    virtual void PlayLaserEffects() = 0;
    /// A copy of this laser, without forcing, on `boardPosition`.
    virtual void CreatePowerUp(::BoardPosition boardPosition) = 0;
    /// A copy of this laser at `powerUpID` on `boardPosition`: this one's working data and its
    /// source.
    void CreateCopy(std::string_view powerUpID, ::BoardPosition boardPosition);
    /// A stopped laser effect scaled (scaleX, scaleY) at the power-up.
    engine::GameObject* MakeLaserEffect(float scaleX, float scaleY);
    static void Play(const engine::Handle<engine::GameObject>& effect);

private:
    void FireLaser(HeroScript* owner);
    void Duplicate(ITarget* target);

    engine::HandleList<BallScript> balls;
    float ballDamageMult = PowerUpLaserDamageBaseDefaultValues::DamageMult;
    bool duplicateOnKill = false;
    float duplicateChance = PowerUpLaserDamageBaseDefaultValues::Chance;
    bool createdThisTurn = false;
    engine::Subscription turnStart_;
};

class LaserDamageCrossPowerUpScript : public LaserDamageBasePowerUpScript {
public:
    static constexpr std::string_view ClassName = "LaserDamageCrossPowerUpScript";
    static constexpr std::string_view PowerUpID = "PowerUpLaserDamageCross";

protected:
    /// The row, left to right, then the column, bottom up.
    std::vector<ITarget*> LaserTargets() const override;
    void CreateLaserEffects() override;
    void PlayLaserEffects() override;
    void CreatePowerUp(::BoardPosition boardPosition) override { CreateCopy(PowerUpID, boardPosition); }

private:
    engine::Handle<engine::GameObject> horizontalLaser;
    engine::Handle<engine::GameObject> verticalLaser;
};

class LaserDamageHorizontalPowerUpScript : public LaserDamageBasePowerUpScript {
public:
    static constexpr std::string_view ClassName = "LaserDamageHorizontalPowerUpScript";
    static constexpr std::string_view PowerUpID = "PowerUpLaserDamageHorizontal";

protected:
    /// The row, left to right.
    std::vector<ITarget*> LaserTargets() const override;
    void CreateLaserEffects() override;
    void PlayLaserEffects() override;
    void CreatePowerUp(::BoardPosition boardPosition) override { CreateCopy(PowerUpID, boardPosition); }

private:
    engine::Handle<engine::GameObject> horizontalLaser;
};
