#pragma once
// The base of every hero skill in battle (active, passive and leader). A concrete skill is a
// class whose name is the skill id of the design data; HeroSkill::Create finds it by that id
// in the closed class registry, adds it to its hero's object, copies and parses its
// parameters and wires it to the battle events its class handles.
//
// "Handles" is decided by the type system, not at run time (HandledEventsOf, as effects do):
// a skill class registered with RegisterClass<T> is subscribed to an event exactly when
// `&T::OnX` names a member declared below HeroSkill (in T or in a class between it and
// HeroSkill). A skill
// that overrides only OnTurnEnd is therefore a listener of OnTurnEnd alone, and the battle's
// events with no skill listening stay without subscribers, which FireEvent skips.
//
// Implementation: HeroSkill.cpp (creation, wiring, parameters, persistent effects),
// HeroSkillTexts.cpp (skill values and their display texts).

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/BonusType.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DeclaredOverride.h"
#include "src/model/HeroSkillData.h"

class HeroData;
class HeroScript;
class HeroSkillSource;
class HeroSkillView;

/// The sixteen battle events a skill can handle, in the order they are wired.
enum class HeroSkillEvent : int {
    OnGameStart,
    OnGameEndInitiated,
    OnTurnStartEnemy,
    OnTurnStartPlayer,
    OnTurnEndEnemy,
    OnTurnEnd,
    OnTurnEndPlayer,
    OnBallsReady,
    OnAdditionalBallsReady,
    OnPreBallsLaunched,
    OnBallsLaunched,
    OnAdditionalBallsLaunched,
    OnEnemySpawned,
    OnEnemyCreated,
    OnEnemyKilled,
    OnEnemyDestroyed,
    Count
};

/// A set of HeroSkillEvent, one bit per event.
using HeroSkillEventSet = uint32_t;
constexpr HeroSkillEventSet HeroSkillEventBit(HeroSkillEvent event) { return HeroSkillEventSet(1) << int(event); }

// The parameter fields: (key, field). The field is the key with a lower-case first letter,
// except ManaCost. An absent key keeps the construction default of the list it is in.
#define HERO_SKILL_FLOAT_PARAMS_DEFAULT_1(X)                                                                    \
    X(AimerLengthMult, aimerLengthMult) X(BallBonusMult, ballBonusMult) X(BaseDamageMult, baseDamageMult)      \
    X(BaseHealMult, baseHealMult) X(BuffDamageMult, buffDamageMult) X(CritChance, critChance)                  \
    X(DamageMax, damageMax) X(DamageMult, damageMult) X(DamageMultBonus, damageMultBonus)                      \
    X(DamageMultBonusTotal, damageMultBonusTotal) X(DamageReductionMult, damageReductionMult)                  \
    X(DamageTakenMult, damageTakenMult) X(DestroyDamageMult, destroyDamageMult) X(DurabilityMult, durabilityMult) \
    X(HealMult, healMult) X(HPMult, hpMult) X(LaunchDelayMult, launchDelayMult) X(LaunchSpeedMult, launchSpeedMult) \
    X(LaunchWidthMult, launchWidthMult) X(SecondaryDamageMult, secondaryDamageMult)                            \
    X(SecondaryHealMult, secondaryHealMult)
#define HERO_SKILL_FLOAT_PARAMS_DEFAULT_0(X)                                                                    \
    X(ActivationChance, activationChance) X(AimerDispersion, aimerDispersion) X(Amount, amount)               \
    X(BlockChance, blockChance) X(DamageMin, damageMin) X(DamageMultAdd, damageMultAdd)                        \
    X(DamageTakenMultAdd, damageTakenMultAdd) X(HealthCost, healthCost) X(HealthThreshold, healthThreshold)    \
    X(LaunchWidth, launchWidth) X(MaxShieldMult, maxShieldMult) X(ShieldMult, shieldMult)
#define HERO_SKILL_INT_PARAMS_DEFAULT_0(X)                                                                      \
    X(ActivationCount, activationCount) X(AreaX, areaX) X(AreaY, areaY) X(BallBonus, ballBonus)                \
    X(ChargeCount, chargeCount) X(CollectedBalls, collectedBalls) X(Columns, columns) X(Cooldown, cooldown)    \
    X(CooldownReduction, cooldownReduction) X(Durability, durability) X(Duration, duration)                    \
    X(InitialCooldown, initialCooldown) X(ManaCost, ManaCost) X(ManaRecover, manaRecover)                      \
    X(MaxStacks, maxStacks) X(MaxUses, maxUses) X(ProjectileCount, projectileCount) X(Rows, rows)              \
    X(SpawnObjectBot, spawnObjectBot) X(SpawnObjectCask, spawnObjectCask)                                      \
    X(SpawnObjectExplosive, spawnObjectExplosive) X(SpawnObjectTotem, spawnObjectTotem)                        \
    X(SpreadCount, spreadCount) X(TargetCount, targetCount) X(WaveCount, waveCount)
#define HERO_SKILL_BOOL_PARAMS(X) X(HitUniqueOnce, hitUniqueOnce) X(IsPermanent, isPermanent)

class HeroSkill;

/// One registered skill class: how to add it to a host and which events it handles.
class HeroSkillClass {
public:
    virtual ~HeroSkillClass() = default;
    virtual HeroSkill* AddTo(engine::GameObject& host) const = 0;
    virtual HeroSkillEventSet HandledEvents() const = 0;
};

class HeroSkill : public engine::Component {
public:
    using SourcePtr = CoreGameController::SourcePtr;

    ~HeroSkill() override;

    // ---- classes and creation ----

    /// Registers skill class T under its skill id; a start-up function fills the registry.
    template <class T>
        requires std::derived_from<T, HeroSkill> && std::default_initializable<T>
    static void RegisterClass(std::string_view skillID);
    /// The events whose handlers T (or a class between T and HeroSkill) declares.
    template <class T>
    static constexpr HeroSkillEventSet HandledEventsOf();

    /// Creates the skill of `record` on its owner's object (or on a new object "Skill [id]"
    /// under the root of `battle` without an owner), hands it `battle` as CoreGameInstance,
    /// wires it and runs Init. An id without a class logs "No skill script found for: <id>"
    /// and gives null.
    static HeroSkill* Create(const HeroSkillData& record, HeroScript* owner, CoreGameController* battle);

    /// Subscribes the handlers of HandledEvents() to the battle's events (the controller's
    /// Events()). Subclasses that extend it call the base first.
    virtual void RegisterHandlers();
    /// Removes exactly what RegisterHandlers added.
    virtual void UnregisterHandlers();
    /// Takes the record's id, owner and a private copy of its parameters, parses the fields,
    /// builds the view and hooks ApplyHeroTagCount to OnGameStart.
    virtual void Init(const HeroSkillData& heroSkillData, HeroScript* owner);
    virtual void InitView();

    /// The events this skill's class handles (empty before Create wired it).
    HeroSkillEventSet HandledEvents() const { return handledEvents_; }

    // ---- parameters (this skill's own copy) ----

    /// The value under `key`, or null. The pointer lives until the next change.
    virtual const engine::Value* GetParameter(std::string_view key) const;
    template <class T>
    T GetParameter(std::string_view key, T defaultValue) const {
        return ZVTool::GetValueOrDefault<T>(key, Parameters, std::move(defaultValue));
    }
    virtual void SetParameter(std::string_view key, engine::Value value);
    virtual void RemoveParameter(std::string_view key);

    // ---- battle-event handlers: empty here, subscribed only where a subclass declares them ----

    virtual void OnGameStart() {}
    virtual void OnGameEndInitiated() {}
    virtual void OnTurnStartPlayer() {}
    virtual void OnTurnEndPlayer() {}
    virtual void OnTurnStartEnemy() {}
    virtual void OnTurnEndEnemy() {}
    virtual void OnTurnEnd() {}
    virtual void OnBallsReady() {}
    virtual void OnAdditionalBallsReady() {}
    virtual void OnPreBallsLaunched(engine::Vec2 /*launchAngle*/) {}
    virtual void OnBallsLaunched(engine::Vec2 /*launchAngle*/) {}
    virtual void OnAdditionalBallsLaunched() {}
    virtual void OnEnemyCreated(EnemyScript* /*enemy*/) {}
    virtual void OnEnemySpawned(EnemyScript* /*enemy*/) {}
    virtual void OnEnemyKilled(EnemyScript* /*enemy*/, const SourcePtr& /*source*/) {}
    virtual void OnEnemyDestroyed(EnemyScript* /*enemy*/, const SourcePtr& /*source*/) {}

    // ---- persistent effects ----

    /// A skill effect that outlasts its call starts: holds one battle wait handle (releasing
    /// an older one first) and raises OnHeroSkillPersistentEffectStart(owner, this).
    virtual void FireHeroSkillPersistentEffectStartDelegate();
    /// Releases the held handle, if any, and raises OnHeroSkillPersistentEffectComplete.
    virtual void FireHeroSkillPersistentEffectCompleteDelegate();
    /// Whether a persistent effect holds the barrier now.
    bool HoldsWait() const { return static_cast<bool>(wait); }

    /// The view's hit effect at `position`, fitted to `enemy` when given.
    void PlayPSEffect(engine::Vec3 position, EnemyScript* enemy);

    /// Skills that count hero tags apply their bonus here, once the team is known; nothing in
    /// the base.
    virtual void ApplyHeroTagCount() {}
    /// The localized "SKILL_TOOLTIP_" + skill id.
    virtual std::string GetToolTipDesc() const;

    // ---- skill values and display texts (HeroSkillTexts.cpp) ----

    /// FormulasModel's skill damage for the hero in battle when given, else for the record;
    /// 0 with an error when both are null.
    static float GetSkillDamageAmount(float baseDamageMult, float damageMult, float growthRate,
                                      const HeroData* heroData, const HeroScript* heroScript);
    static float GetSkillBaseDamageAmount(float baseDamageMult, float damageMult, float growthRate,
                                          const HeroData* heroData, const HeroScript* heroScript);
    static float GetSkillHealAmount(float baseHealMult, float healMult, float growthRate, const HeroData* heroData,
                                    const HeroScript* heroScript);
    /// The short damage text, or with `showMultiplier` the localized "SKILL_BASE_AND_MULTIPLIER"
    /// with the multiplier in percent; highlighted.
    static std::string GetFormattedSkillDamageAmount(float baseDamageMult, float damageMult, float growthRate,
                                                     const HeroData* heroData, const HeroScript* heroScript,
                                                     bool showMultiplier);
    static std::string GetFormattedSkillDamageAmount(float baseDamageMult, float damageMult, const HeroData* heroData,
                                                     const HeroScript* heroScript, bool showMultiplier) {
        return GetFormattedSkillDamageAmount(baseDamageMult, damageMult, 1, heroData, heroScript, showMultiplier);
    }
    static std::string GetFormattedSkillHealAmount(float baseHealMult, float healMult, float growthRate,
                                                   const HeroData* heroData, const HeroScript* heroScript,
                                                   bool showMultiplier);
    static std::string FormatSkillValueForDisplay(std::string_view input, bool addColorTags);
    /// The number shortened (FormatLargeNumber), then as above.
    static std::string FormatSkillValueForDisplay(float input, bool addColorTags);
    /// The fraction in percent, no space before "%"; one decimal below `threshold` for a
    /// percentage that is not whole.
    static std::string FormatSkillValueAsPercentageForDisplay(float input, bool addColorTags, float threshold);

    /// The running battle of the skill's controller (its machinery: `Session()->Firing()`);
    /// null while none runs.
    BattleSession* Session() const { return CoreGameInstance ? CoreGameInstance->Session() : nullptr; }

    // ---- fields ----

    CoreGameController* CoreGameInstance = nullptr;  ///< handed by the creator (Create)
    std::string SkillID;
    engine::Dictionary Parameters;
    HeroScript* Owner = nullptr;
    std::shared_ptr<HeroSkillSource> Source;
    float Priority = 0;
    std::optional<::HeroSkillData> HeroSkillData;
    HeroSkillView* view = nullptr;
    float summonAnimationSpeed = 1;

#define HERO_SKILL_DECLARE_FIELD(Key, field, type, value) type field = value;
#define HERO_SKILL_FLOAT_1(Key, field) HERO_SKILL_DECLARE_FIELD(Key, field, float, 1)
#define HERO_SKILL_FLOAT_0(Key, field) HERO_SKILL_DECLARE_FIELD(Key, field, float, 0)
#define HERO_SKILL_INT_0(Key, field) HERO_SKILL_DECLARE_FIELD(Key, field, int, 0)
#define HERO_SKILL_BOOL(Key, field) HERO_SKILL_DECLARE_FIELD(Key, field, bool, false)
    HERO_SKILL_FLOAT_PARAMS_DEFAULT_1(HERO_SKILL_FLOAT_1)
    HERO_SKILL_FLOAT_PARAMS_DEFAULT_0(HERO_SKILL_FLOAT_0)
    HERO_SKILL_INT_PARAMS_DEFAULT_0(HERO_SKILL_INT_0)
    HERO_SKILL_BOOL_PARAMS(HERO_SKILL_BOOL)
#undef HERO_SKILL_FLOAT_1
#undef HERO_SKILL_FLOAT_0
#undef HERO_SKILL_INT_0
#undef HERO_SKILL_BOOL
#undef HERO_SKILL_DECLARE_FIELD
    /// ServerVarsModel::SkillGrowthRate unless the data gives "GrowthRate".
    float growthRate = 1;
    int distance = 1;
    ::BonusType bonusType = ::BonusType::None;
    std::vector<std::string> bonusHitTags;

    /// The battle wait handle held while a persistent effect runs; empty otherwise.
    CoreGameController::WaitHandle wait;

protected:
    HeroSkill();
    /// Destruction hook: UnregisterHandlers and releases `wait`.
    void OnDestroy() override;

private:
    template <class T>
    class ClassOf;

    using Registry = engine::ClassRegistry<HeroSkillClass>;
    static Registry& Classes() { return Registry::Instance(); }

    /// Reads every parameter field from Parameters, keeping defaults for absent keys.
    void ParseParameters();

    HeroSkillEventSet handledEvents_ = 0;
    std::vector<engine::Subscription> handlerSubscriptions_;
    engine::Subscription tagCountSubscription_;
};


// ---------------------------------------------------------------------------------------
// Template definitions


template <class T>
constexpr HeroSkillEventSet HeroSkill::HandledEventsOf() {
    using E = HeroSkillEvent;
    using ZVTool::DeclaredBelow;
    const std::pair<E, bool> declared[] = {
        {E::OnGameStart, DeclaredBelow<HeroSkill>(&T::OnGameStart)},
        {E::OnGameEndInitiated, DeclaredBelow<HeroSkill>(&T::OnGameEndInitiated)},
        {E::OnTurnStartEnemy, DeclaredBelow<HeroSkill>(&T::OnTurnStartEnemy)},
        {E::OnTurnStartPlayer, DeclaredBelow<HeroSkill>(&T::OnTurnStartPlayer)},
        {E::OnTurnEndEnemy, DeclaredBelow<HeroSkill>(&T::OnTurnEndEnemy)},
        {E::OnTurnEnd, DeclaredBelow<HeroSkill>(&T::OnTurnEnd)},
        {E::OnTurnEndPlayer, DeclaredBelow<HeroSkill>(&T::OnTurnEndPlayer)},
        {E::OnBallsReady, DeclaredBelow<HeroSkill>(&T::OnBallsReady)},
        {E::OnAdditionalBallsReady, DeclaredBelow<HeroSkill>(&T::OnAdditionalBallsReady)},
        {E::OnPreBallsLaunched, DeclaredBelow<HeroSkill>(&T::OnPreBallsLaunched)},
        {E::OnBallsLaunched, DeclaredBelow<HeroSkill>(&T::OnBallsLaunched)},
        {E::OnAdditionalBallsLaunched, DeclaredBelow<HeroSkill>(&T::OnAdditionalBallsLaunched)},
        {E::OnEnemySpawned, DeclaredBelow<HeroSkill>(&T::OnEnemySpawned)},
        {E::OnEnemyCreated, DeclaredBelow<HeroSkill>(&T::OnEnemyCreated)},
        {E::OnEnemyKilled, DeclaredBelow<HeroSkill>(&T::OnEnemyKilled)},
        {E::OnEnemyDestroyed, DeclaredBelow<HeroSkill>(&T::OnEnemyDestroyed)},
    };
    static_assert(sizeof(declared) / sizeof(declared[0]) == size_t(E::Count), "one row per event");
    HeroSkillEventSet set = 0;
    for (const auto& [event, handled] : declared)
        if (handled) set |= HeroSkillEventBit(event);
    return set;
}

template <class T>
class HeroSkill::ClassOf final : public HeroSkillClass {
public:
    HeroSkill* AddTo(engine::GameObject& host) const override { return host.AddComponent<T>(); }
    HeroSkillEventSet HandledEvents() const override { return HandledEventsOf<T>(); }
};

template <class T>
    requires std::derived_from<T, HeroSkill> && std::default_initializable<T>
void HeroSkill::RegisterClass(std::string_view skillID) {
    Classes().template Register<ClassOf<T>>(skillID);
}
