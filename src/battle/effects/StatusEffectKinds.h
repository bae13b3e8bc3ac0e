#pragma once
// The status effects that StatusEffects::AddStatusEffect creates by kind: stun, root,
// pushback, silence and poison on enemies; stun, sleep, root, silence and poison on heroes;
// and the hero aimer-disable, created by class.
//
// Most of them act only by being held: the StatusEffects questions report them and the rules
// that stop movement, abilities, skills, balls and healing live where those are asked. The
// classes add their visuals, texts and a few reactions: an enemy stun freezes the enemy's
// view, a hero stun or root refreshes the hero's ball display, the pushback moves its enemy
// up at every player turn end, a sleep ends at the first damage that lands, and the
// aimer-disable switches the aimer off while it lasts.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class EnemyScript;
class HeroScript;

/// Registers every class of this file and of IntangibleEffects.h with the effect registry;
/// start-up calls it once.
void RegisterStatusEffectClasses();
/// Registers the placeholder visuals of the status templates; start-up calls it once.
void RegisterStatusEffectTemplates();

// ---------------------------------------------------------------------------------------
// Enemy statuses

/// A status whose carrier is an enemy; shows the enemy's template for VisualKind() under the
/// enemy's view while it lasts.
class EnemyStatusEffect : public Effect {
public:
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
    std::string_view visualEffectPrefabString() const override { return prefab_; }

    /// The carrier as an enemy; null before Init or once it is gone.
    EnemyScript* Enemy() const;
    /// The spawned visual, or null.
    engine::GameObject* statusEffectPsObject() const { return visual_.Get(); }

protected:
    /// World position of the visual.
    virtual engine::Vec3 GetSpawnPosition() const = 0;
    /// Whether the visual is mirrored in x.
    virtual bool FlipEffect() const { return false; }
    /// The kind whose enemy template is shown (the reported kind unless a class says).
    virtual ::EffectType VisualKind() const { return EffectType(); }
    /// The view centre plus `offset`.
    engine::Vec3 ViewCenterPlus(engine::Vec3 offset) const;
    /// True when the enemy's collider is one of the mirrored triangles given.
    bool ColliderIsOneOf(std::initializer_list<std::string_view> names) const;
    /// Takes the visual away from the effect (the caller now owns it).
    engine::GameObject* ReleaseVisual();

private:
    std::string prefab_;
    engine::Handle<engine::GameObject> visual_;
};

class EnemyStunEffect : public EnemyStatusEffect {
public:
    static constexpr std::string_view ClassName = "EnemyStunEffect";
    ::EffectType EffectType() const override { return ::EffectType::Stun; }
    std::string GetIconString() const override { return "Stunned"; }
    std::string GetDescriptionString() const override;
    void OnEffectAttached() override;
    /// The enemy stays frozen through its turn.
    void OnTurnStartEnemy() override;
    void OnEffectRemoved() override;

protected:
    engine::Vec3 GetSpawnPosition() const override { return ViewCenterPlus({}); }
    bool FlipEffect() const override { return ColliderIsOneOf({"TriangleCollider3", "TriangleCollider4"}); }
};

class EnemyRootEffect : public EnemyStatusEffect {
public:
    static constexpr std::string_view ClassName = "EnemyRootEffect";
    ::EffectType EffectType() const override { return ::EffectType::Root; }
    std::string GetIconString() const override { return "Rooted"; }
    std::string GetDescriptionString() const override;

protected:
    engine::Vec3 GetSpawnPosition() const override { return ViewCenterPlus({0, 0, -0.1f}); }
    bool FlipEffect() const override { return ColliderIsOneOf({"TriangleCollider3"}); }
};

/// A root that pushes its enemy up (away from the heroes) by "Amount" rows (default 1) at
/// every player turn end; its visual outlives it for a short fade.
class EnemyPushbackEffect : public EnemyRootEffect {
public:
    static constexpr std::string_view ClassName = "EnemyPushbackEffect";
    static constexpr float ShakeDuration = 0.75f;
    static constexpr float ShakeMagnitude = 0.025f;
    static constexpr float MoveDuration = 0.5f;
    static constexpr float FadeDelay = 1;

    std::string GetIconString() const override { return "Pushback"; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnTurnEndPlayer() override;
    void OnEffectRemoved() override;

    int pushbackAmount = 1;

protected:
    ::EffectType VisualKind() const override { return ::EffectType::EnemyPushback; }
};

class EnemySilenceEffect : public EnemyStatusEffect {
public:
    static constexpr std::string_view ClassName = "EnemySilenceEffect";
    ::EffectType EffectType() const override { return ::EffectType::Silence; }
    std::string GetIconString() const override { return "Silenced"; }
    std::string GetDescriptionString() const override;

protected:
    /// Raised by 0.4 x the enemy's height in cells.
    engine::Vec3 GetSpawnPosition() const override;
};

/// Held only: a poisoned enemy cannot heal. The enemy has no poison template.
class EnemyPoisonEffect : public EnemyStatusEffect {
public:
    static constexpr std::string_view ClassName = "EnemyPoisonEffect";
    ::EffectType EffectType() const override { return ::EffectType::Poison; }
    std::string GetIconString() const override { return "Poison"; }
    std::string GetDescriptionString() const override;

protected:
    engine::Vec3 GetSpawnPosition() const override { return ViewCenterPlus({}); }
};

// ---------------------------------------------------------------------------------------
// Hero statuses

/// A status whose carrier is a hero; shows its template at the hero while it lasts and ends
/// when its hero dies.
class HeroStatusEffect : public Effect {
public:
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
    void OnHeroDeath(HeroScript* hero) override;

    /// The carrier as a hero; null before Init or once it is gone.
    HeroScript* Hero() const;
    /// The offset of the visual from the hero.
    virtual engine::Vec3 psOffset() const { return {0, 0, -1}; }
    /// The spawned visual, or null.
    engine::GameObject* statusEffectPS() const { return visual_.Get(); }

protected:
    /// Raises the hero's ball display with its current ball count.
    void RefreshBallCount() const;

private:
    engine::Handle<engine::GameObject> visual_;
};

/// A stunned hero fires no balls and uses no skill.
class HeroStunEffect : public HeroStatusEffect {
public:
    static constexpr std::string_view ClassName = "HeroStunEffect";
    ::EffectType EffectType() const override { return ::EffectType::Stun; }
    std::string_view visualEffectPrefabString() const override { return "Prefabs/CoreGame/HeroStatusEffects/Stun"; }
    std::string GetIconString() const override { return "Stunned"; }
    std::string GetDescriptionString() const override;
    engine::Vec3 psOffset() const override { return {0, 0, 0}; }
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectAttached() override { RefreshBallCount(); }
    void OnEffectRemoved() override;
};

/// A stun that the first damage above 0 ends.
class HeroSleepEffect : public HeroStunEffect {
public:
    static constexpr std::string_view ClassName = "HeroSleepEffect";
    ::EffectType EffectType() const override { return ::EffectType::Sleep; }
    std::string_view visualEffectPrefabString() const override { return "ParticleSystem/Heroes/ActiveSkills/SleepFX"; }
    std::string GetIconString() const override { return "Sleep"; }
    std::string GetDescriptionString() const override;
    engine::Vec3 psOffset() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void UnregisterHandlers() override;

    /// The sleeper was woken by damage (raised before the sleep is removed).
    engine::Event<> WokenByDamageDelegate;

private:
    engine::Subscription damaged_;
};

/// A rooted hero cannot be moved.
class HeroRootEffect : public HeroStatusEffect {
public:
    static constexpr std::string_view ClassName = "HeroRootEffect";
    ::EffectType EffectType() const override { return ::EffectType::Root; }
    std::string_view visualEffectPrefabString() const override { return "Prefabs/CoreGame/HeroStatusEffects/Root"; }
    std::string GetIconString() const override { return "Rooted"; }
    std::string GetDescriptionString() const override;
    engine::Vec3 psOffset() const override { return {0, -0.211f, -1.5f}; }
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
};

/// A silenced hero uses no skill.
class HeroSilenceEffect : public HeroStatusEffect {
public:
    static constexpr std::string_view ClassName = "HeroSilenceEffect";
    ::EffectType EffectType() const override { return ::EffectType::Silence; }
    std::string_view visualEffectPrefabString() const override { return "Prefabs/CoreGame/HeroStatusEffects/Silence"; }
    std::string GetIconString() const override { return "Silenced"; }
    std::string GetDescriptionString() const override;
    engine::Vec3 psOffset() const override { return {0, 1.105f, -1}; }
};

/// Held only: a poisoned hero cannot be healed.
class HeroPoisonEffect : public HeroStatusEffect {
public:
    static constexpr std::string_view ClassName = "HeroPoisonEffect";
    ::EffectType EffectType() const override { return ::EffectType::Poison; }
    std::string GetIconString() const override { return "Poison"; }
    std::string GetDescriptionString() const override;
};

/// Switches the aimer off while it lasts.
class HeroAimerDisableEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "HeroAimerDisableEffect";
    ::EffectType EffectType() const override { return ::EffectType::HeroAimerDisable; }
    std::string GetIconString() const override { return "HeroAimerDisable"; }
    std::string GetDescriptionString() const override { return "Hero Aimer Disabled"; }
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
};
