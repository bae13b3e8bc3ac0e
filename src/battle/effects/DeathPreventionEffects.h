#pragma once
// The hero effects that stand between a hero and death.
//
// PreventDeathEffectScript lets the first lethal hit leave its hero at MIN_HP and keeps every
// lethal hit from killing it until the next player turn starts; after that a lethal hit
// kills. A death prevented once is prevented once: the trigger is spent for the effect's
// whole life. PreventDoTDeathEffectScript keeps the acid and damage-over-time ticks from
// ever killing its hero (the hero's own burn, poison and pain are not covered). Both act in
// the pre-hit stage of the hero damage call, so the capped hit still meets evasion, block
// and the pre-damage stage.
//
// ResurrectionEffect brings a dead hero back with "HealMult" of its maximum HP, "Charges"
// times. A hero loses its effects as it dies, before its death is announced, so the charges
// and the death handler live on the hero itself (ResurrectionCharges, a component of the
// hero's object): they hear the hero's deaths for as long as the hero exists and go with it,
// never with a dangling effect behind them.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/battle/effects/Effect.h"

class HeroScript;
class TargetHitInfo;

/// Registers every class of this file with the effect registry; start-up calls it once.
void RegisterDeathPreventionEffectClasses();

class PreventDeathEffectScript : public Effect {
public:
    static constexpr std::string_view ClassName = "PreventDeathEffectScript";
    static constexpr float MIN_HP = 0.1f;
    static constexpr const char* ImmunityText = "DAMAGE_IMMUNITY";

    ::EffectType EffectType() const override { return ::EffectType::PreventDeath; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "HealOverTime"; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void UnregisterHandlers() override;
    /// The immunity ends as the player's turn starts.
    void OnTurnStartPlayer() override { HasDeathImmunity = false; }

    bool HasDeathImmunity = false;
    bool hasTriggered = false;

private:
    void OnPreHit(HeroScript* hero, TargetHitInfo& hitInfo);
    engine::Subscription preHit_;
};

class PreventDoTDeathEffectScript : public Effect {
public:
    static constexpr std::string_view ClassName = "PreventDoTDeathEffectScript";
    static constexpr float MIN_HP = 0.1f;

    ::EffectType EffectType() const override { return ::EffectType::PreventDoTDeath; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "HealOverTime"; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void UnregisterHandlers() override;

private:
    engine::Subscription preHit_;
};

class ResurrectionEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "ResurrectionEffect";
    static constexpr const char* VisualPath = "ParticleSystem/Heroes/HeroHealPS";

    ::EffectType EffectType() const override { return ::EffectType::Resurrect; }
    bool IsBuff() const override { return true; }
    std::string_view visualEffectPrefabString() const override { return VisualPath; }
    std::string GetIconString() const override { return "Resurrection"; }
    std::string GetDescriptionString() const override { return "Resurrection"; }
    /// "HealMult" (1) and "Charges" (1) handed to the hero's ResurrectionCharges, which adds
    /// them to what it holds.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
};

/// The resurrections a hero has left, on the hero's object; it hears every death of the hero.
class ResurrectionCharges : public engine::Component {
public:
    /// The hero's charges, made on first use.
    static ResurrectionCharges& Of(HeroScript& hero);

    /// Adds `count` charges that bring the hero back at `healMult` of its maximum HP, and
    /// remembers `effect` to take off after a resurrection.
    void Add(int count, float healMult, std::shared_ptr<Source> source, Effect* effect);
    int Charges() const { return charges_; }

private:
    void OnHeroDied(HeroScript* hero);

    engine::Handle<HeroScript> hero_;
    int charges_ = 0;
    float healMult_ = 1;
    std::shared_ptr<Source> source_;
    engine::Handle<Effect> effect_;
    engine::Subscription died_;
};
