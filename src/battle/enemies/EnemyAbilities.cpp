// The enemy's abilities: binding, initialisation, firing under the status rules, cooldowns by
// turns, and the turn hooks that the battle's turn loop calls.

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// One activation whose caller waits for its completion. It completes at most once: on the
/// ability's first OnAbilityComplete or, failing that, at the time cap.
struct PendingActivation {
    // The subscribed handler captures a shared pointer to this record, so record and handler keep
    // each other alive until the subscription is reset.
    engine::Subscription completion;
    std::function<void()> onComplete;
    bool finished = false;

    // Two routes lead here, the ability's completion event and the time cap. The flag is set
    // before anything else runs, so a second or nested call does nothing.
    void Finish() {
        if (finished) return;
        finished = true;
        completion.Reset();  // also frees this record, kept alive by the handler's own capture
        std::function<void()> done = std::move(onComplete);
        done();
    }
};

}  // namespace

// ---- binding ----------------------------------------------------------------------------------

EnemyAbility* EnemyScript::CreateAbility(std::string_view className, EnemyAbilityTrigger trigger) {
    EnemyAbility* ability = EnemyAbility::AddByName(gameObject(), className);
    if (ability) SetAbility(ability, trigger);
    return ability;
}

// Binds one ability per trigger. Rebinding replaces the entry in place, so the map order stays as
// it was, and the replaced ability is not destroyed here. The same ability may stand under several
// triggers.
void EnemyScript::SetAbility(EnemyAbility* ability, EnemyAbilityTrigger trigger) {
    for (auto& [bound, held] : allAbilities)
        if (bound == trigger) {
            held = ability;
            return;
        }
    allAbilities.emplace_back(trigger, ability);
}

// Null both for a trigger that was never bound and for one bound to null, so callers need a single
// check.
EnemyAbility* EnemyScript::GetAbility(EnemyAbilityTrigger trigger) const {
    for (const auto& [bound, ability] : allAbilities)
        if (bound == trigger) return ability;
    return nullptr;
}

namespace {

/// The distinct non-null abilities of the map, in map order.
std::vector<EnemyAbility*> DistinctAbilities(const EnemyScript::AbilityMap& map) {
    // An ability bound under two triggers appears once, at its first place: with A, B, A bound in
    // that order the result is A, B.
    std::vector<EnemyAbility*> out;
    for (const auto& [trigger, ability] : map)
        if (ability && std::find(out.begin(), out.end(), ability) == out.end()) out.push_back(ability);
    return out;
}

}  // namespace

namespace {

/// The arrow of archers bound from their design alone.
constexpr const char* kDesignArrow = "BallistaArrow";

/// A generic enemy whose design names attack classes fights with the first of them, bound
/// under OnAction, until its kind has a class of its own that binds its abilities.
void BindDesignAttack(EnemyScript& enemy, const engine::Dictionary& abilityParams) {
    for (const auto& [className, entry] : abilityParams) {
        // Keys that are not registered ability classes are passed over, so other entries may share
        // the dictionary.
        if (!EnemyAbility::IsRegistered(className)) continue;
        EnemyAbility* ability = EnemyAbility::AddByName(enemy.gameObject(), className);
        // The class can be judged only once the ability exists on the enemy. One that is no attack
        // is destroyed again and the search goes on with the next key.
        if (!dynamic_cast<EnemyAttackAbility*>(ability)) {
            if (ability) engine::Destroy(ability);
            continue;
        }
        if (auto* archer = dynamic_cast<ArcherAttackAbility*>(ability)) archer->SetArrowPrefab(kDesignArrow);
        enemy.SetAbility(ability, EnemyAbilityTrigger::OnAction);
        return;
    }
}

}  // namespace

void EnemyScript::InitAbilities(const engine::Dictionary& abilityParams) {
    // Runs before the Init loop, so that an attack bound here is initialised with the rest.
    // Enemies that already have bindings keep them untouched.
    if (allAbilities.empty() && dynamic_cast<GenericEnemyScript*>(this)) BindDesignAttack(*this, abilityParams);
    // Going through the distinct abilities keeps Init to one call for an ability that is bound
    // under several triggers.
    for (EnemyAbility* ability : DistinctAbilities(allAbilities)) {
        // Parameters are looked up by the ability's class name, not its trigger. Without an entry
        // the ability is initialised with null.
        const engine::Value* entry = abilityParams.Find(ability->GetClassName());
        ability->Init(this, entry ? entry->TryGet<engine::Dictionary>() : nullptr);
    }
}

void EnemyScript::RegisterAbilityCooldownListeners() {
    // Dropping the old listeners first lets this be called again after a rebinding without
    // doubling the reactions.
    cooldownListeners_.clear();
    for (const auto& [trigger, ability] : allAbilities)
        if (ability)
            cooldownListeners_.push_back(
                ability->OnAbilityCooldownChanged.Subscribe([this](EnemyAbility*) { PlayDefaultAnimation(); }));
}

std::vector<AbilityDisplayInfo> EnemyScript::GetAllAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows;
    // Distinct abilities again, so that one bound under several triggers does not list its rows
    // twice.
    for (EnemyAbility* ability : DistinctAbilities(allAbilities))
        for (AbilityDisplayInfo& row : ability->GetAbilityDisplayInfos()) rows.push_back(std::move(row));
    return rows;
}

// ---- firing -----------------------------------------------------------------------------------

void EnemyScript::UseAbility(EnemyAbilityTrigger trigger, std::function<void()> onComplete) {
    EnemyAbility* ability = GetAbility(trigger);
    // An ability with BypassTriggers ignores stun, silence and root, but CanActivate still has the
    // last word.
    const bool fires =
        ability && (!TriggerIsDisabled(trigger) || ability->BypassTriggers()) && ability->CanActivate();
    // When nothing fires, the caller goes on at once, within this call. A turn step chained on
    // onComplete therefore does not stall on an enemy without a usable ability.
    if (!fires) {
        if (onComplete) onComplete();
        return;
    }
    if (onComplete) {
        // The subscription must precede Activate at the end of this method: an ability that
        // completes inside Activate would otherwise go unheard and hold its caller until the time
        // cap.
        auto pending = std::make_shared<PendingActivation>();
        pending->onComplete = std::move(onComplete);
        pending->completion = ability->OnAbilityComplete.Subscribe([pending](EnemyAbility*) { pending->Finish(); });
        Invoke(
            [weak = std::weak_ptr<PendingActivation>(pending), name = ability->GetClassName(), this] {
                // The timer holds a weak pointer only, so a finished record can go before the cap
                // is reached. Nothing is logged for an activation that completed in time.
                auto late = weak.lock();
                if (!late || late->finished) return;
                ZVDebug::LogError(ZVTool::Format("[EnemyScript] {0} did not complete; going on without it", name),
                                  this);
                late->Finish();
            },
            CoreGameController::MAX_WAIT_TIME);
    }
    ability->Activate();
}

// The statuses rank stun, silence, root, and just the first that applies is consulted. For an
// enemy both stunned and rooted, the stun list alone decides, even if the root list names the
// trigger.
bool EnemyScript::TriggerIsDisabled(EnemyAbilityTrigger trigger) const {
    auto contains = [trigger](const std::vector<EnemyAbilityTrigger>& list) {
        return std::find(list.begin(), list.end(), trigger) != list.end();
    };
    if (statusEffects->IsStunned()) return contains(stunAbilityTriggers());
    if (statusEffects->IsSilenced()) return contains(silenceAbilityTriggers());
    if (statusEffects->IsImmobile()) return contains(rootAbilityTriggers());
    return false;
}

// Root is left out on purpose of this test: a rooted enemy cannot move but may still use
// abilities.
bool EnemyScript::CanUseAbilities() const { return !statusEffects->IsSilenced() && !statusEffects->IsStunned(); }

bool EnemyScript::CanMove() const { return !statusEffects->IsImmobile(); }

bool EnemyScript::WillAttack() const {
    if (!CanUseAbilities()) return false;
    // The trigger does not matter here: an attack bound under any of them counts. A null entry
    // fails the cast and is skipped.
    return std::any_of(allAbilities.begin(), allAbilities.end(), [](const auto& entry) {
        auto* attack = dynamic_cast<EnemyAttackAbility*>(entry.second);
        return attack && attack->CanAttack();
    });
}

// ---- cooldowns --------------------------------------------------------------------------------

bool EnemyScript::CanProcessCooldown(const EnemyAbility* ability) const {
    if (!ability) return false;
    // Stun and silence freeze cooldowns, except for abilities that bypass triggers. Root does not
    // freeze them.
    if (statusEffects->IsStunned() || statusEffects->IsSilenced()) return ability->BypassTriggers();
    return true;
}

void EnemyScript::ProcessAbilityCooldowns() {
    // An ability bound under n triggers counts n times.
    for (const auto& [trigger, ability] : allAbilities)
        if (CanProcessCooldown(ability)) ability->ProcessCooldown(1, true);
}

bool EnemyScript::TryReduceActionBar(float chance, float amount) {
    // One gameplay random number is drawn per call, whatever the chance. With chance 0.25 a roll
    // of 0.6 fails and a roll of 0.2 succeeds.
    if (chance < engine::Engine::Current().gameplayRandom().Value()) return false;
    ReduceActionBar(amount);
    return true;
}

// The sign is turned round against a normal turn: where a turn passes +1, an amount of 2 passes
// -2. Stun and silence are not consulted, and an ability bound under two triggers is changed
// twice.
void EnemyScript::ReduceActionBar(float amount) {
    for (const auto& [trigger, ability] : allAbilities)
        if (ability) ability->ProcessCooldown(-amount, false);
}

// ---- turn hooks -------------------------------------------------------------------------------

void EnemyScript::OnGameStart() { UseAbility(EnemyAbilityTrigger::OnGameStart); }

void EnemyScript::OnSpawn() {
    const bool force = ZVTool::GetValueOrDefault(EnemyParametersTags::ForceEnterAnimation, parameters, false);
    IsNewSpawn = true;
    // Rows count from 0, so on a stage of 8 rows the top one is row 7. An enemy placed lower
    // appears without the enter animation unless its parameters force it.
    const bool inTopRow = currentStage && BoardPosition().Row() == currentStage->Rows - 1;
    if (force || (!SkipEnterAnimation() && inTopRow)) PlayEnterAnimation();
    UseAbility(EnemyAbilityTrigger::OnSpawn);
}

void EnemyScript::OnPostSpawn() { UseAbility(EnemyAbilityTrigger::OnPostSpawn); }

void EnemyScript::OnTurnStart() {
    IsAttacking = false;
    HasMoved = false;
    AllowHitAnimation = true;
    hitSide = ::Side::None;
    if (CurrentHP() <= 0) {
        // HP reached 0 by a route that did not kill (an HP write, an override).
        Kill(std::make_shared<EnemySource>(this));
        // An enemy killed here must not fire its turn-start ability.
        return;
    }
    // Cleared before the ability fires, so that the ability already sees an enemy that is no
    // longer new.
    IsNewSpawn = false;
    UseAbility(EnemyAbilityTrigger::OnTurnStart);
}

void EnemyScript::OnPreAction() { UseAbility(EnemyAbilityTrigger::OnPreAction); }

void EnemyScript::OnAction() { UseAbility(EnemyAbilityTrigger::OnAction); }

void EnemyScript::OnPostAction() { UseAbility(EnemyAbilityTrigger::OnPostAction); }

void EnemyScript::OnPostMove() {
    // The movement flags change before the ability fires, so an OnPostMove ability finds the move
    // finished.
    IsMovementPhase = false;
    HasMoved = true;
    PlayDefaultAnimation();
    UseAbility(EnemyAbilityTrigger::OnPostMove);
}

void EnemyScript::OnTurnEnd() {
    // Cooldowns advance after the turn-end ability completes, or at once when none fires. The
    // lines below do not wait for it, so TurnCount may rise before the cooldowns do.
    UseAbility(EnemyAbilityTrigger::OnTurnEnd, [this] { ProcessAbilityCooldowns(); });
    hitSide = ::Side::None;
    AllowHitAnimation = true;
    IsAttacking = false;
    ++TurnCount;
}
