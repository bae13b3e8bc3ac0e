#pragma once
// The small effects of one launched ball: chances to lay a status on the enemies the ball
// touches, to delay their abilities, or to raise the ball's own critical chance as it
// bounces. Each lives for one shot at most and hears its ball's contact events
// (BallScript's per-ball delegates); a second effect of one class on one ball sits beside the
// first and handles every contact on its own.
//
// BallEffect is the base of those that hear all five ball events through overridable hooks
// (push-back, root); the others subscribe only the enemy contact they need. Charges
// (push-back, root) are spent before the roll, so with one charge the first contact rolls and
// the effect goes after it, hit or miss. Every roll is one gameplay draw in [0, 1), a success
// when below the chance, so a seed replays it.
//
// CritBounceHeroEffect sits on a hero for the battle and gives every ball of each launch a
// CritBounceBallEffect: each enemy contact raises that ball's critical chance by "CritChance",
// up to "CritChanceMax" above what it had when the effect came.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class BallHitInfo;
class BallScript;
class EnemyScript;
class WallScript;

/// Registers every class of this file with the effect registry; start-up calls it once.
void RegisterBallChanceEffectClasses();

class BallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "BallEffect";

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    /// The battle events, then the five ball events of a ball carrier.
    void RegisterHandlers() override;
    void UnregisterHandlers() override;

protected:
    virtual void OnBallShot(BallScript* /*ball*/) {}
    virtual void OnEnemyHit(BallHitInfo& /*hitInfo*/) {}
    virtual void OnHit(BallScript* /*ball*/) {}
    virtual void OnWallHit(BallScript* /*ball*/, WallScript* /*wall*/) {}
    virtual void OnBallDestroyed(BallScript* /*ball*/) {}
    /// Takes the effect off its ball (not forcing an uncleansable one).
    void RemoveFromBall();

    engine::Handle<BallScript> ballScript;

private:
    std::vector<engine::Subscription> ballSubscriptions_;
};

class ActionReductionChanceBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "ActionReductionChanceBallEffect";

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "ActionReductionChance"; }
    std::string GetDescriptionString() const override { return "Action Reduction Chance"; }
    /// The base Init, "Amount", "Chance" (each 0) and "Triggers" (1), then the contact handler.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    float amount = 0, chance = 0;
    int triggers = 1;

private:
    void OnEnemyHit(BallHitInfo& hitInfo);
    engine::Subscription enemyHit_;
};

class PushbackChanceBallEffect : public BallEffect {
public:
    static constexpr std::string_view ClassName = "PushbackChanceBallEffect";

    std::string GetIconString() const override { return "PushbackChance"; }
    std::string GetDescriptionString() const override;
    /// Always shown in the effect list; "ActivateChance" (0.05), "Duration" (1), "Charges" (1).
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    float pushbackChance = 0.05f;
    int pushbackEffectDuration = 1;
    int charges = 1;

protected:
    void OnEnemyHit(BallHitInfo& hitInfo) override;
};

class RootChanceBallEffect : public BallEffect {
public:
    static constexpr std::string_view ClassName = "RootChanceBallEffect";

    std::string GetIconString() const override { return "Root"; }
    std::string GetDescriptionString() const override { return "Root"; }
    /// "Chance" (0.05), "Duration" (1), "Charges" (2); lays the chance on its ball as a
    /// RootChance bonus for one turn, which the roll reads whole.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    float rootChance = 0.05f;
    int rootDuration = 1;
    int charges = 2;
    engine::Handle<BallScript> ballOwner;
    EffectParameters rootChanceEffectParams = std::make_shared<engine::Dictionary>();

protected:
    void OnEnemyHit(BallHitInfo& hitInfo) override;
};

class StunChanceBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "StunChanceBallEffect";

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Stun"; }
    std::string GetDescriptionString() const override;
    /// "Chance", "ExtendChance" (a fraction: the chance of one more turn) and "Duration",
    /// each 0 when missing.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    float chance = 0;
    float extendChance = 0;
    int stunDuration = 0;
    /// The enemies rolled for, hit or miss: each is rolled for once.
    std::vector<engine::Handle<EnemyScript>> enemiesHit;

private:
    void OnEnemyHit(BallHitInfo& hitInfo);
    engine::Subscription enemyHit_;
};

class CritBounceBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "CritBounceBallEffect";

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    std::string GetDescriptionString() const override;
    /// "CritChance", "CritChanceMax"; the ball's critical chance now is the base it grows from.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    int bounceCount = 0;
    float critChance = 0, critChanceMax = 0, baseCritChance = 0;
    engine::Handle<BallScript> ballOwner;

private:
    void OnEnemyHit(BallHitInfo& hitInfo);
    engine::Subscription enemyHit_;
};

class CritBounceHeroEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "CritBounceHeroEffect";
    static constexpr std::string_view BallEffectClassName = CritBounceBallEffect::ClassName;

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    std::string GetDescriptionString() const override;
    /// Every ball of the battle, any hero's, gets a crit bounce for this turn.
    void OnBallsLaunched(engine::Vec2 launchAngle) override;
    void OnAdditionalBallsLaunched() override;

private:
    void GiveEveryBall();
};
