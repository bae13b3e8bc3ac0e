#pragma once
// Base of every battle effect: a component on the scene object of its carrier (IEffectable)
// with the source it came from, a duration in turns and its parameter dictionary.
//
// Effects come into being through CreateEffect only: it adds the component, lets the carrier
// bind (Init) and attach it, and hands it back, or nothing when the carrier refused it. An
// attached effect counts its turns down at each OnTurnEnd that follows an OnTurnEndEnemy it
// has seen, and asks its carrier to remove it at 0.
//
// "Handles an event" is decided by the type system (HandledEventsOf, as hero skills do): an
// effect class is subscribed to a battle event exactly when it (or a class between it and Effect) declares
// the handler. OnTurnEnd, OnTurnEndEnemy and OnPostMoveEnemy carry the duration behaviour
// and are always subscribed. A removed effect stops listening at once, not at the frame's
// end, so it can neither count down nor be removed a second time.
//
// The parameter dictionary is shared with the caller (EffectParameters): what the effect or a
// later caller writes into it is visible to both.

#include <concepts>
#include <cstdint>
#include <functional>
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
#include "engine/scene/GameObject.h"
#include "src/model/EffectType.h"
#include "src/foundation/DeclaredOverride.h"

class EffectSource;
class EnemyScript;
class HeroScript;
class IEffectable;
class Source;
class Effect;

/// A parameter dictionary shared between an effect and whoever created it.
using EffectParameters = std::shared_ptr<engine::Dictionary>;

/// What creating an effect asks for. The defaults make a plain effect: permanent, kept when
/// its source dies, shown in the effect list and with its view icon, a new identity. A
/// caller names what it changes:
/// `Effect::CreateEffect<EnemyRootEffect>({.target = enemy, .source = source, .duration = 2})`.
struct EffectRequest {
    /// The carrier; nothing is created for none or one whose object is going.
    IEffectable* target = nullptr;
    std::shared_ptr<Source> source;
    /// In turns; -1 permanent; 0 is logged and creates nothing.
    int duration = -1;
    /// With an enemy or enemy-ability source, the effect ends when that enemy dies.
    bool removeOnSourceKilled = false;
    bool showInUI = true;
    bool showViewIcon = true;
    /// Kept as it is and shared with the effect; a new empty one when null.
    EffectParameters parameters;
    /// The identity to keep; a new GUID when none.
    std::optional<std::string> previousEffectID;
    /// Runs exactly once, last, on every path.
    std::function<void()> onComplete;
};

/// How a status effect is laid: a held one of the kind is refreshed rather than laid again;
/// the new one counts no turn at the end of the turn it came in.
struct StatusEffectOptions {
    bool refreshEffect = true;
    bool disableCooldownOnFirstTurn = false;
};

/// The battle events an effect hears: the three of its duration always, the others when its
/// class declares the handler.
enum class EffectEvent : int {
    OnTurnEnd,
    OnTurnEndEnemy,
    OnPostMoveEnemy,
    OnGameStart,
    OnTurnStartEnemy,
    OnTurnStartPlayer,
    OnTurnEndPlayer,
    OnBallsReady,
    OnBallsLaunched,
    OnAdditionalBallsLaunched,
    OnEnemySpawned,
    OnEnemyDestroyed,
    OnHeroDeath,
    OnHeroResurrect,
    OnGameEndInitiated,
    Count
};
using EffectEventSet = uint32_t;
constexpr EffectEventSet EffectEventBit(EffectEvent event) { return EffectEventSet(1) << int(event); }

/// One registered effect class: its name, how to add it to a carrier's object and the events
/// it handles.
class EffectClass {
public:
    virtual ~EffectClass() = default;
    virtual std::string_view Name() const = 0;
    virtual Effect* AddTo(engine::GameObject& host) const = 0;
    virtual EffectEventSet HandledEvents() const = 0;
};

class Effect : public engine::Component {
public:
    using SourcePtr = std::shared_ptr<Source>;

    static constexpr std::string_view effectNameKeyPrefix = "EFFECT_NAME_";
    static constexpr std::string_view effectDescKeyPrefix = "EFFECT_DESC_";
    static constexpr std::string_view DisableCooldownOnFirstTurnKey = "DisableCooldownOnFirstTurn";
    /// The events every effect hears, for its duration.
    static constexpr EffectEventSet DurationEvents = EffectEventBit(EffectEvent::OnTurnEnd) |
                                                     EffectEventBit(EffectEvent::OnTurnEndEnemy) |
                                                     EffectEventBit(EffectEvent::OnPostMoveEnemy);

    ~Effect() override;

    // ---- classes and creation ----

    /// Registers effect class T under T::ClassName; start-up functions of the effect kinds
    /// fill the registry.
    template <class T>
        requires std::derived_from<T, Effect> && std::default_initializable<T>
    static void RegisterClass();
    /// The events besides DurationEvents whose handlers T (or a class between T and Effect)
    /// declares.
    template <class T>
    static constexpr EffectEventSet HandledEventsOf();

    /// Creates an effect of the registered class `type` on the request's target and returns it
    /// attached, or null: for a duration of 0 (logged "Effect created with 0 duration"), a
    /// missing or vanished target, a name that is no effect class (logged "No effect class
    /// found for: <name>", one line per call), or a carrier that refused it (the component
    /// is then destroyed again).
    static Effect* CreateEffect(std::string_view type, EffectRequest request);
    /// The same for class T (which need not be registered).
    template <class T>
        requires std::derived_from<T, Effect> && std::default_initializable<T>
    static T* CreateEffect(EffectRequest request);
    /// Replaces `effectToReapply` (removed through its carrier when it still has one) by a new
    /// effect of `type` with the same identity, which overrides the request's. An
    /// uncleansable old effect is replaced too, so the effect is never held twice.
    static Effect* ReapplyEffect(Effect* effectToReapply, std::string_view type, EffectRequest request);

    // ---- what the kind answers ----

    virtual ::EffectType EffectType() const = 0;
    /// A buff helps its carrier; anything else counts as a debuff.
    virtual bool IsBuff() const { return false; }
    /// Cleansing removes the effect; an uncleansable one goes only when removal is forced.
    virtual bool IsCleansable() const { return true; }
    /// Template path of the effect's visual; none by default.
    virtual std::string_view visualEffectPrefabString() const { return {}; }
    /// The icon id (the sprite is "effectIcon" followed by it) and the localized description;
    /// each kind gives its own, empty here.
    virtual std::string GetIconString() const { return {}; }
    virtual std::string GetDescriptionString() const { return {}; }
    /// "EFFECT_NAME_" followed by the class name in upper case.
    virtual std::string GetName() const;
    /// The text form of Source (its class name), empty without one.
    virtual std::string GetGroupingID() const;

    // ---- life cycle ----

    /// Binds the effect to its carrier (only carriers call it): parameters, owner, source and
    /// the display flag; Cooldown = TurnsRemaining = `duration`; subscribes the handlers;
    /// reads "DisableCooldownOnFirstTurn" (default false). Subclasses run the base first.
    virtual void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                      bool showInUI);
    /// TurnsRemaining = Cooldown; true when that raised it.
    virtual bool RefreshDuration();
    /// Sets TurnsRemaining (not Cooldown).
    virtual void SetDuration(int turns);
    /// False once while IsCooldownDisabledOnFirstTurn is set, clearing it; true otherwise.
    bool CanCooldown();
    /// Subscribes the handlers the class declares and the three duration handlers; replaces
    /// any earlier subscription of this effect.
    virtual void RegisterHandlers();
    /// Removes exactly what RegisterHandlers added; subclasses that listen elsewhere undo it.
    virtual void UnregisterHandlers();
    /// Once after the carrier's container accepted the effect.
    virtual void OnEffectAttached() {}
    /// Once after the carrier removed it: the base stops its handlers and destroys the
    /// component. Subclasses call the base first, then undo what they did.
    virtual void OnEffectRemoved();
    /// Makes the enemy behind Source (an enemy or an enemy ability) forget the effect.
    void RemoveCreatedEffectFromSource();

    // ---- battle-event handlers ----

    virtual void OnGameStart() {}
    virtual void OnGameEndInitiated() {}
    virtual void OnTurnStartEnemy() {}
    virtual void OnTurnStartPlayer() {}
    /// Counts the duration down (see the header note). Overrides call the base.
    virtual void OnTurnEnd();
    /// Marks that the effect has seen an enemy turn end. Overrides call the base.
    virtual void OnTurnEndEnemy();
    virtual void OnPostMoveEnemy() {}
    virtual void OnTurnEndPlayer() {}
    virtual void OnBallsReady() {}
    virtual void OnBallsLaunched(engine::Vec2 /*launchAngle*/) {}
    virtual void OnAdditionalBallsLaunched() {}
    virtual void OnEnemySpawned(EnemyScript* /*enemy*/) {}
    virtual void OnEnemyDestroyed(EnemyScript* /*enemy*/, const SourcePtr& /*source*/) {}
    virtual void OnHeroDeath(HeroScript* /*hero*/) {}
    virtual void OnHeroResurrect(HeroScript* /*hero*/) {}

    // ---- record ----

    /// Raised by kinds when they fire; it goes with the component.
    engine::Event<> OnEffectActivated;

    /// The carrier, or null before Init or once the carrier's object is gone.
    IEffectable* Owner() const;
    /// Who applied the effect; null when nobody is named.
    const SourcePtr& GetSource() const { return source_; }
    /// A source record naming this effect, made by Init.
    const std::shared_ptr<::EffectSource>& GetEffectSource() const { return effectSource_; }
    /// The duration given at Init (-1 permanent).
    int Duration() const { return Cooldown; }
    /// The shared parameter dictionary; an empty one before Init.
    engine::Dictionary& Parameters() const { return *parameters_; }
    const EffectParameters& SharedParameters() const { return parameters_; }
    bool ShowInUI() const { return showInUI_; }
    void SetShowInUI(bool show) { showInUI_ = show; }
    /// The registered class name; empty for an effect added to an object by hand.
    const std::string& ClassName() const { return className_; }
    /// The events this effect hears besides the three duration ones.
    EffectEventSet HandledEvents() const { return handledEvents_; }

    int TurnsRemaining = 0;  ///< -1 while permanent
    int Cooldown = 0;        ///< the duration given at Init, in turns; -1 permanent
    bool ShowViewIcon = true;
    /// The template path of visualEffectPrefabString when that template exists; kinds decide
    /// where to spawn it.
    std::string visualEffectPrefab;
    bool existedBeforeTurnEnd = false;
    std::string effectID;
    bool IsCooldownDisabledOnFirstTurn = false;

protected:
    Effect();
    /// Destruction hook: UnregisterHandlers, except while the game is quitting.
    void OnDestroy() override;

private:
    template <class T>
    class ClassOf;
    using Registry = engine::ClassRegistry<EffectClass>;
    static Registry& Classes() { return Registry::Instance(); }

    /// The creation steps after the class is known (see CreateEffect).
    static Effect* Create(const EffectClass& effectClass, EffectRequest request);
    /// Stops listening and destroys the component.
    void End();
    /// Counting down at a turn end (OnTurnEnd's base behaviour).
    void ReduceDuration();

    IEffectable* owner_ = nullptr;
    engine::Handle<engine::Object> ownerObject_;  // the carrier's object: owner_ is valid while it lives
    SourcePtr source_;
    std::shared_ptr<::EffectSource> effectSource_;
    EffectParameters parameters_;
    bool showInUI_ = true;
    std::string className_;
    EffectEventSet handledEvents_ = 0;
    std::vector<engine::Subscription> handlerSubscriptions_;
};


// ---------------------------------------------------------------------------------------
// Template definitions


template <class T>
constexpr EffectEventSet Effect::HandledEventsOf() {
    using E = EffectEvent;
    using ZVTool::DeclaredBelow;
    const std::pair<E, bool> declared[] = {
        {E::OnTurnEnd, DeclaredBelow<Effect>(&T::OnTurnEnd)},
        {E::OnTurnEndEnemy, DeclaredBelow<Effect>(&T::OnTurnEndEnemy)},
        {E::OnPostMoveEnemy, DeclaredBelow<Effect>(&T::OnPostMoveEnemy)},
        {E::OnGameStart, DeclaredBelow<Effect>(&T::OnGameStart)},
        {E::OnTurnStartEnemy, DeclaredBelow<Effect>(&T::OnTurnStartEnemy)},
        {E::OnTurnStartPlayer, DeclaredBelow<Effect>(&T::OnTurnStartPlayer)},
        {E::OnTurnEndPlayer, DeclaredBelow<Effect>(&T::OnTurnEndPlayer)},
        {E::OnBallsReady, DeclaredBelow<Effect>(&T::OnBallsReady)},
        {E::OnBallsLaunched, DeclaredBelow<Effect>(&T::OnBallsLaunched)},
        {E::OnAdditionalBallsLaunched, DeclaredBelow<Effect>(&T::OnAdditionalBallsLaunched)},
        {E::OnEnemySpawned, DeclaredBelow<Effect>(&T::OnEnemySpawned)},
        {E::OnEnemyDestroyed, DeclaredBelow<Effect>(&T::OnEnemyDestroyed)},
        {E::OnHeroDeath, DeclaredBelow<Effect>(&T::OnHeroDeath)},
        {E::OnHeroResurrect, DeclaredBelow<Effect>(&T::OnHeroResurrect)},
        {E::OnGameEndInitiated, DeclaredBelow<Effect>(&T::OnGameEndInitiated)},
    };
    static_assert(sizeof(declared) / sizeof(declared[0]) == size_t(E::Count), "one row per event");
    EffectEventSet set = 0;
    for (const auto& [event, handled] : declared)
        if (handled) set |= EffectEventBit(event);
    return set & ~DurationEvents;
}

template <class T>
class Effect::ClassOf final : public EffectClass {
public:
    std::string_view Name() const override { return T::ClassName; }
    Effect* AddTo(engine::GameObject& host) const override { return host.AddComponent<T>(); }
    EffectEventSet HandledEvents() const override { return HandledEventsOf<T>(); }
};

template <class T>
    requires std::derived_from<T, Effect> && std::default_initializable<T>
void Effect::RegisterClass() {
    Classes().template Register<ClassOf<T>>(T::ClassName);
}

template <class T>
    requires std::derived_from<T, Effect> && std::default_initializable<T>
T* Effect::CreateEffect(EffectRequest request) {
    return static_cast<T*>(Create(ClassOf<T>(), std::move(request)));
}
