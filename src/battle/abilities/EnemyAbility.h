#pragma once
// Base component of every enemy ability: something an enemy does, bound by its kind to one or
// more of its life events (EnemyAbilityTrigger). The enemy fires it with UseAbility; the
// ability may finish inside Activate or later (after animations and waits) and says so by
// raising OnAbilityComplete, exactly once per activation: an activation opens with
// CallActivateDelegate and closes with Complete, and a second Complete before the next
// activation does nothing, so no caller hears of it twice and no cooldown restarts twice.
// Every path of an activation, the early returns included, ends in Complete.
//
// Cooldowns count in turns: Complete resets the timer to Cooldown and sets a skip mark, so the
// turn of use does not count; the enemy's turn end then clears the mark instead of counting
// down. An ability is ready when its timer is 0 or less.
//
// Classes are found by name in a closed registry (their design parameters sit under the class
// name); each class names itself with a static ClassName. Parameters are the ability's own
// copy of its design entry: reading never changes the design data or the enemy's parameters.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "src/foundation/DictionaryReaders.h"
#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/battle/abilities/AbilityDisplayInfo.h"

class EnemyAbility;
class EnemyAbilitySource;
class EnemyScript;

/// One registered ability class: its name and how to add it to an enemy's object.
class EnemyAbilityClass {
public:
    virtual ~EnemyAbilityClass() = default;
    virtual std::string_view Name() const = 0;
    virtual EnemyAbility* AddTo(engine::GameObject& host) const = 0;
};

class EnemyAbility : public engine::Component {
public:
    static constexpr std::string_view ClassName = "EnemyAbility";

    // ---- classes ----

    /// Registers ability class T under T::ClassName.
    template <class T>
        requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
    static void RegisterClass();
    /// Adds a new T to `host`, knowing its class name.
    template <class T>
        requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
    static T* AddTo(engine::GameObject& host);
    /// Whether a class is registered under `className`.
    static bool IsRegistered(std::string_view className);
    /// Adds the registered class `className` to `host`; null (logged) for a name with no class.
    static EnemyAbility* AddByName(engine::GameObject& host, std::string_view className);
    /// The class name under which the ability's design parameters sit.
    const std::string& GetClassName() const { return className_; }

    // ---- use ----

    /// Takes the owner, a source naming this ability, a copy of `parameters` (none: defaults),
    /// "Cooldown" (0), the timer "InitialCooldown" (the cooldown, set without an event) and
    /// "Duration" (the value a subclass constructor gave, else 0). Overrides call it first.
    virtual void Init(EnemyScript* owner, const engine::Dictionary* parameters);
    /// True for abilities that run even while their enemy's triggers are disabled.
    virtual bool BypassTriggers() const { return false; }
    /// Whether the ability fires when asked; by default when its timer is 0 or less.
    virtual bool CanActivate();
    /// Raises OnAbilityActivated, then Complete().
    virtual void Activate();
    /// ResetCooldown(), then raises OnAbilityComplete(this); nothing when this activation has
    /// completed already.
    virtual void Complete();
    /// Opens an activation and raises OnAbilityActivated(this).
    virtual void CallActivateDelegate();
    /// Raises OnAbilityComplete(this).
    virtual void CallCompleteDelegate();
    /// Timer = Cooldown and the skip mark for this turn.
    virtual void ResetCooldown();
    /// Without the skip mark: timer = clamp(timer - timeElapsed, 0, Cooldown). With it nothing
    /// changes, except that a turn-end call clears the mark.
    virtual void ProcessCooldown(float timeElapsed, bool isTurnEnd);
    /// Cooldown = 0; a running timer becomes `minCooldownTimer`.
    void ZeroOutCooldown(float minCooldownTimer);
    /// The rows of the ability in its enemy's info panel; none by default.
    virtual std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const { return {}; }

    float CooldownTimer() const { return cooldownTimer_; }
    /// Sets the timer; raises OnAbilityCooldownChanged when the value changed (beyond float
    /// tolerance).
    void SetCooldownTimer(float value);
    bool IsCooldownSkipMarked() const { return cooldownSkipMark_; }

    // ---- parameters ----

    /// `key` of the ability's parameters converted to T; `valueIfNotFound` when missing, and
    /// when it does not convert (logged).
    template <class T>
    T GetValueOrDefault(std::string_view key, T valueIfNotFound) const {
        return ZVTool::GetValueOrDefault(key, Parameters, std::move(valueIfNotFound));
    }
    /// As GetValueOrDefault, but a key that the owner enemy's own parameters hold is read
    /// there (an unconvertible value there gives the default, not the ability's value).
    template <class T>
    T ParseFromParameters(std::string_view key, T defaultValue) const;

    // ---- display ----

    /// The input between the highlight tags of ability descriptions.
    static std::string WrapColorTags(std::string_view input);
    /// The value as a compact number, highlighted when asked (as hero skills show it).
    static std::string FormatSkillValueForDisplay(float input, bool addColorTags);
    /// The fraction as a percentage, one decimal below `threshold`, highlighted when asked.
    static std::string FormatSkillValueAsPercentageForDisplay(float input, bool addColorTags, float threshold);

    engine::Event<EnemyAbility*> OnAbilityActivated;
    engine::Event<EnemyAbility*> OnAbilityComplete;
    /// After every change of the timer.
    engine::Event<EnemyAbility*> OnAbilityCooldownChanged;

    EnemyScript* Owner = nullptr;  ///< the enemy on whose object the ability sits
    std::shared_ptr<EnemyAbilitySource> Source;
    engine::Dictionary Parameters;
    /// The speed factor of the owner's animations that the ability plays.
    float AnimationSpeed = 1;
    int Cooldown = 0;
    int Duration = 0;

private:
    template <class T>
    class ClassOf;
    /// The owner's instance parameters; null without an owner.
    const engine::Dictionary* OwnerParameters() const;
    using Registry = engine::ClassRegistry<EnemyAbilityClass>;
    static Registry& Classes() { return Registry::Instance(); }

    std::string className_;
    float cooldownTimer_ = 0;
    bool cooldownSkipMark_ = false;
    bool completed_ = false;  // the current activation has completed
};

/// Registers the ability classes of this folder; start-up calls it once.
void RegisterEnemyAbilityClasses();
/// Registers the templates of the objects that enemy attacks throw ("Prefabs/EnemyAttack/");
/// start-up calls it with the other battle templates (EnemyAttackScript.cpp).
void RegisterEnemyAttackTemplates();

// ---------------------------------------------------------------------------------------
// Template definitions

template <class T>
class EnemyAbility::ClassOf final : public EnemyAbilityClass {
public:
    std::string_view Name() const override { return T::ClassName; }
    EnemyAbility* AddTo(engine::GameObject& host) const override { return EnemyAbility::AddTo<T>(host); }
};

template <class T>
T EnemyAbility::ParseFromParameters(std::string_view key, T defaultValue) const {
    const engine::Dictionary* own = OwnerParameters();
    if (own && own->Find(key)) return ZVTool::GetValueOrDefault(key, *own, std::move(defaultValue));
    return GetValueOrDefault(key, std::move(defaultValue));
}

template <class T>
    requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
void EnemyAbility::RegisterClass() {
    Classes().template Register<ClassOf<T>>(T::ClassName);
}

template <class T>
    requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
T* EnemyAbility::AddTo(engine::GameObject& host) {
    T* ability = host.AddComponent<T>();
    ability->className_ = std::string(T::ClassName);
    return ability;
}
