/*
 * Creates, times and ends battle effects, which are components on their carrier's object. Create
 * attaches the component and fills in its identity, handled events and parameters before the
 * carrier's AddEffect takes it in; Init then stores the carrier and subscribes to the battle
 * events. Turn ends count TurnsRemaining down, and at zero the effect asks its carrier to remove
 * it. Removal leads to OnEffectRemoved and End, which unsubscribe and destroy the component.
 */
#include "src/battle/effects/Effect.h"

#include <cctype>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/battle/board/Source.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// A random identity in the 36-character hyphenated form of a version-4 GUID. Drawn from the
/// cosmetic generator: identities must not shift the gameplay draws that replay a battle.
std::string NewGuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12, so 32 digits and 4
        // hyphens fill the 36 characters.
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        int digit = int(random.NextUInt() & 15u);
        if (i == 12) digit = 4;                    // version
        // Keeps the two low bits and sets the top one, so the digit is 8, 9, a or b: 15 becomes 8
        // | 3 = 11, written b.
        if (i == 16) digit = 8 | (digit & 3);      // variant
        id.push_back(kHex[digit]);
    }
    return id;
}

}  // namespace

// Starts with an empty dictionary so that the pointer is not null before Init.
Effect::Effect() : parameters_(std::make_shared<engine::Dictionary>()) {}

Effect::~Effect() = default;

// ---- creation ---------------------------------------------------------------------------

Effect* Effect::CreateEffect(std::string_view type, EffectRequest request) {
    if (!Classes().Contains(type)) {
        // Checked before the target so that the 0-duration message still comes first.
        if (request.duration == 0) ZVDebug::LogError("Effect created with 0 duration");
        ZVDebug::LogError("No effect class found for: " + std::string(type));
        // The completion callback runs on failure too, so a caller waiting for it is not left
        // hanging.
        if (request.onComplete) request.onComplete();
        return nullptr;
    }
    // This description object lives only until the return, so Create copies the name and the event
    // set into the effect.
    const std::unique_ptr<EffectClass> effectClass = Classes().Create(type);
    return Create(*effectClass, std::move(request));
}

Effect* Effect::Create(const EffectClass& effectClass, EffectRequest request) {
    // Every exit of Create goes through here, so onComplete runs once whether an effect was made
    // or refused.
    auto finish = [&request](Effect* result) {
        if (request.onComplete) request.onComplete();
        return result;
    };
    IEffectable* target = request.target;
    const int duration = request.duration;
    if (duration == 0) ZVDebug::LogError("Effect created with 0 duration");
    // Only 0 is refused. A negative duration passes, and since ReduceDuration skips values of 0
    // and below, such an effect never expires by counting.
    if (!target || target->gameObject().IsDestroyRequested() || duration == 0) return finish(nullptr);

    Effect* effect = effectClass.AddTo(target->gameObject());
    if (!effect) {
        ZVDebug::LogError("returned effect is null");
        return finish(nullptr);
    }
    effect->className_ = std::string(effectClass.Name());
    // Has to be set before AddEffect, because RegisterHandlers reads it to choose the
    // subscriptions.
    effect->handledEvents_ = effectClass.HandledEvents();
    effect->showInUI_ = request.showInUI;
    effect->ShowViewIcon = request.showViewIcon;
    effect->effectID = request.previousEffectID ? std::move(*request.previousEffectID) : NewGuid();
    EffectParameters parameters = request.parameters ? request.parameters : std::make_shared<engine::Dictionary>();
    // Bound before the carrier's Init sees it, so Init keeps this very dictionary.
    effect->parameters_ = parameters;

    const SourcePtr& source = request.source;
    if (!target->AddEffect(effect, effectClass.Name(), source, duration, *parameters)) {
        // The component already sits on the carrier's object, so a refused effect must be ended
        // here or it would stay there.
        effect->End();
        return finish(nullptr);
    }
    // Only an accepted effect is listed with the enemy behind its source;
    // RemoveCreatedEffectFromSource takes it off that list again.
    if (source && request.removeOnSourceKilled)
        if (EnemyScript* enemy = EnemyBehindSource(source.get())) enemy->AddCreatedEffects(effect);
    return finish(effect);
}

Effect* Effect::ReapplyEffect(Effect* effectToReapply, std::string_view type, EffectRequest request) {
    if (effectToReapply)
        if (IEffectable* owner = effectToReapply->Owner()) {
            // The identity is copied before the removal, so the replacement keeps the same
            // effectID. Without an old effect, or once its carrier is gone, this is a plain
            // creation.
            request.previousEffectID = effectToReapply->effectID;
            // The replacement takes the old one's place whatever it is: an uncleansable one
            // kept beside its own replacement would count twice.
            owner->RemoveEffect(effectToReapply, true);
        }
    return CreateEffect(type, std::move(request));
}

// ---- texts --------------------------------------------------------------------------------

std::string Effect::GetName() const {
    std::string name(effectNameKeyPrefix);
    // The cast matters because toupper is undefined for negative char values. HeroBurnEffect
    // becomes HEROBURNEFFECT after the prefix.
    for (char c : className_) name.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    return name;
}

std::string Effect::GetGroupingID() const {
    // A source's text form is its class name: its kind followed by "Source".
    return source_ ? ZVTool::GetEnumString(source_->SourceType()) + "Source" : std::string();
}

// ---- life cycle ---------------------------------------------------------------------------

void Effect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                  bool showInUI) {
    // Create has already bound this very dictionary, so nothing is copied then. For any other
    // dictionary a copy is taken, and the caller's may go away afterwards.
    if (parameters_.get() != &parameters) parameters_ = std::make_shared<engine::Dictionary>(parameters);
    owner_ = owner;
    // The handle follows the carrier's object, so Owner() can tell when the raw pointer beside it
    // is no longer usable.
    ownerObject_ = owner ? engine::Handle<engine::Object>(&owner->gameObject()) : engine::Handle<engine::Object>();
    source_ = std::move(source);
    showInUI_ = showInUI;
    effectSource_ = std::make_shared<::EffectSource>(this);
    Cooldown = duration;
    RefreshDuration();
    // A virtual call in the middle of Init: whatever an override needs must be set before its
    // class calls the base Init, and the settings below are not ready yet.
    RegisterHandlers();
    const std::string visual(visualEffectPrefabString());
    if (!visual.empty() && engine::Templates::Expect(visual)) visualEffectPrefab = visual;
    IsCooldownDisabledOnFirstTurn = ZVTool::GetValueOrDefault(DisableCooldownOnFirstTurnKey, *parameters_, false);
}

// The count goes back to Cooldown even when that shortens it. With Cooldown 3 and 1 turn left it
// returns true; with Cooldown 2 and 4 left it returns false and leaves 2.
bool Effect::RefreshDuration() {
    const bool raised = Cooldown > TurnsRemaining;
    TurnsRemaining = Cooldown;
    return raised;
}

// Cooldown stays as it was, so a later RefreshDuration discards this value.
void Effect::SetDuration(int turns) { TurnsRemaining = turns; }

// Asking has a side effect: the first call uses up the one skipped turn, so ask once per
// count-down step.
bool Effect::CanCooldown() {
    if (!IsCooldownDisabledOnFirstTurn) return true;
    IsCooldownDisabledOnFirstTurn = false;
    return false;
}

void Effect::RegisterHandlers() {
    // Clearing first keeps a second call from handling each event twice.
    handlerSubscriptions_.clear();
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    BattleEvents& events = controller->Events();
    // The duration events are added whatever the class handles, so an effect with no handlers of
    // its own still runs out.
    const EffectEventSet heard = DurationEvents | handledEvents_;
    // Only what the class handles, in this order: the other events keep no subscriber of it.
    const auto hear = [this, heard](EffectEvent event, auto& battleEvent, auto handler) {
        if (heard & EffectEventBit(event)) handlerSubscriptions_.push_back(battleEvent.Subscribe(handler));
    };
    using E = EffectEvent;
    hear(E::OnTurnEnd, events.OnTurnEnd, [this] { OnTurnEnd(); });
    hear(E::OnTurnEndEnemy, events.OnTurnEndEnemy, [this] { OnTurnEndEnemy(); });
    hear(E::OnPostMoveEnemy, events.OnPostMoveEnemy, [this] { OnPostMoveEnemy(); });
    hear(E::OnGameStart, events.OnGameStart, [this] { OnGameStart(); });
    hear(E::OnTurnStartEnemy, events.OnTurnStartEnemy, [this] { OnTurnStartEnemy(); });
    hear(E::OnTurnStartPlayer, events.OnTurnStartPlayer, [this] { OnTurnStartPlayer(); });
    hear(E::OnTurnEndPlayer, events.OnTurnEndPlayer, [this] { OnTurnEndPlayer(); });
    hear(E::OnBallsReady, events.OnBallsReady, [this] { OnBallsReady(); });
    hear(E::OnBallsLaunched, events.OnBallsLaunched, [this](engine::Vec2 angle) { OnBallsLaunched(angle); });
    hear(E::OnAdditionalBallsLaunched, events.OnAdditionalBallsLaunched, [this] { OnAdditionalBallsLaunched(); });
    hear(E::OnEnemySpawned, events.OnEnemySpawned, [this](EnemyScript* enemy) { OnEnemySpawned(enemy); });
    hear(E::OnEnemyDestroyed, events.OnEnemyDestroyed,
         [this](EnemyScript* enemy, const SourcePtr& source) { OnEnemyDestroyed(enemy, source); });
    hear(E::OnHeroDeath, events.OnHeroDied, [this](HeroScript* hero) { OnHeroDeath(hero); });
    hear(E::OnHeroResurrect, events.OnHeroResurrected, [this](HeroScript* hero) { OnHeroResurrect(hero); });
    hear(E::OnGameEndInitiated, events.OnGameEndInitiated, [this] { OnGameEndInitiated(); });
}

void Effect::UnregisterHandlers() { handlerSubscriptions_.clear(); }

void Effect::OnTurnEnd() { ReduceDuration(); }

void Effect::OnTurnEndEnemy() { existedBeforeTurnEnd = true; }

// Nothing is counted until an enemy turn end has set existedBeforeTurnEnd. From then on, a 2-turn
// effect goes to 1 at one turn end and is removed at the next. CanCooldown is asked first, so the
// skipped turn is spent even while that flag is unset.
void Effect::ReduceDuration() {
    if (!CanCooldown()) return;
    if (TurnsRemaining <= 0 || !existedBeforeTurnEnd) return;
    // Its time is up: an effect no cleanse can take still goes when it expires.
    if (--TurnsRemaining == 0)
        if (IEffectable* owner = Owner()) owner->RemoveEffect(this, true);
}

void Effect::OnEffectRemoved() {
    End();
}

void Effect::End() {
    // Unsubscribing first means no battle event reaches the effect after its destruction is
    // requested.
    UnregisterHandlers();
    engine::Destroy(this);
}

void Effect::RemoveCreatedEffectFromSource() {
    if (EnemyScript* enemy = EnemyBehindSource(source_.get())) enemy->RemoveCreatedEffects(this);
}

void Effect::OnDestroy() {
    // Also covers a component destroyed without End. After a normal removal it is a second call,
    // so overrides of UnregisterHandlers must tolerate being run twice.
    if (!GameController::isGameQuitting()) UnregisterHandlers();
}

// Null once the carrier's object is gone, so callers must test the result instead of using owner_
// directly.
IEffectable* Effect::Owner() const { return ownerObject_ ? owner_ : nullptr; }
