/*
 * Runs the teleporting caster and its boss, which share one animation state machine written as
 * templates over the two classes. A hit, a teleport or an attack arrives as an event, and
 * currentState decides what it does; None means "play the resting animation of this state again".
 * The boss adds movement that holds a wait until its teleport completes, and an enrage sequence
 * driven by its damaged ability. Its Init subscribes to the abilities, so they have to exist once
 * the base Init returns.
 */
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"

#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/MagicCasterBossAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;

namespace {

// Used both by the state handlers and by the ready-or-idle helper, so the two ways of choosing an
// animation stay on the same names.
constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kIdleToAttackReady = "IdleToAttackReady";
constexpr std::string_view kAttackReady = "AttackReady";
/// The boss's enrage pose gives way to its closing chain this long after the enrage.
constexpr float kEnrageChainDelay = 2.6f;
constexpr std::string_view kEnrageChain[] = {"AttackReadyToIdle1", "AttackReadyToIdle2", "AttackReadyToIdle3",
                                             "AttackReadyToIdle4", "AttackReadyToIdle5", "AttackReadyToIdle6",
                                             "AttackReadyToIdle7"};

/// The handlers the two casters share. Caster is either kind: it has `currentState`,
/// `StateMachine` and `TeleportState`.
template <class Caster>
void PlayRandomHit(Caster& caster, size_t first) {
    // A look only: the cosmetic dice, so the battle's own draws stay as they were.
    const size_t pick = first + size_t(engine::Engine::Current().cosmeticRandom().Range(0, 3));
    // `first` selects the group of hit animations: idle passes 0 and attack-ready passes 3, so a
    // draw of 2 gives entry 2 or entry 5. When the hit ends, None goes to whatever state is
    // current by then, not the one the hit began in.
    caster.PlayAnimation(kCasterDamageAnimations[pick], EnemyScript::PlayType::PlayOnce, 0, -1, false, 1,
                         [self = engine::Handle<Caster>(&caster)] {
                             if (Caster* hit = self.Get()) hit->StateMachine(TeleportEnemyEvents::None);
                         });
}

// TeleportStart only changes the state and plays nothing itself. From then on None and Hit reach
// the teleport handler, which ignores them.
template <class Caster>
void IdleState(Caster& caster, TeleportEnemyEvents event) {
    switch (event) {
        case TeleportEnemyEvents::None:
            caster.PlayAnimation(kIdle, EnemyScript::PlayType::Loop);
            break;
        case TeleportEnemyEvents::Hit:
            if (!caster.IsDying()) PlayRandomHit(caster, 0);
            break;
        case TeleportEnemyEvents::TeleportStart:
            caster.currentState = TeleportEnemyStates::Teleport;
            break;
        default:
            break;
    }
}

// After a hit, None replays the transition into the ready pose before its loop. Attack returns the
// caster to Idle and starts the idle loop at once, since changing the state alone would leave the
// ready loop running.
template <class Caster>
void AttackReadyState(Caster& caster, TeleportEnemyEvents event) {
    switch (event) {
        case TeleportEnemyEvents::None:
            caster.PlayAnimation(kIdleToAttackReady, EnemyScript::PlayType::PlayOnce);
            caster.QueueAnimation(kAttackReady, EnemyScript::PlayType::Loop);
            break;
        case TeleportEnemyEvents::Hit:
            if (!caster.IsDying()) PlayRandomHit(caster, 3);
            break;
        case TeleportEnemyEvents::TeleportStart:
            caster.currentState = TeleportEnemyStates::Teleport;
            break;
        case TeleportEnemyEvents::Attack:
            caster.currentState = TeleportEnemyStates::Idle;
            caster.PlayAnimation(kIdle, EnemyScript::PlayType::Loop);
            break;
        default:
            break;
    }
}

// Only TeleportEnd leads out of this state. A hit animation that finishes mid-teleport sends None,
// which is dropped here, so it cannot put an idle over the teleport.
template <class Caster>
void TeleportStateOf(Caster& caster, TeleportEnemyEvents event) {
    if (event != TeleportEnemyEvents::TeleportEnd) return;
    caster.currentState = TeleportEnemyStates::Idle;
    caster.PlayAnimation(kIdle, EnemyScript::PlayType::Loop);
}

// Each known state returns from its case, so the error below is reached only by a value outside
// the three. There is no default label, which lets a compiler warn when a new state is added to
// the enum but not here.
template <class Caster>
void RunStateMachine(Caster& caster, TeleportEnemyEvents event) {
    switch (caster.currentState) {
        case TeleportEnemyStates::Idle:
            IdleState(caster, event);
            return;
        case TeleportEnemyStates::AttackReady:
            AttackReadyState(caster, event);
            return;
        case TeleportEnemyStates::Teleport:
            caster.TeleportState(event);
            return;
    }
    const std::string state = std::to_string(int(caster.currentState));
    ZVDebug::LogError(ZVTool::Format("All states should be handled separately.  Are you missing the {0} state or is "
                                     "does the {0} state have no events to handle?",
                                     state),
                      &caster);
}

/// The hit reaction of both casters: the flash and Hit, nothing while dying.
template <class Caster>
void PlayCasterHit(Caster& caster) {
    // A dying caster must neither flash nor start a hit animation that would replace its death.
    // The handlers test this again because Hit can also be sent to StateMachine directly.
    if (caster.IsDying()) return;
    caster.FlashColour(caster.enemyHitFlashColor, ServerVarsModel::EnemyHitFlashDuration, 0, true);
    caster.StateMachine(TeleportEnemyEvents::Hit);
}

}  // namespace

// ---- magic caster -----------------------------------------------------------------------------

const EnumTable& MagicCasterEnemyScript::AnimationEnumType() const { return EnumTableOf<MagicCasterEnemyAnim>(); }

// The attack has to be created before TrackAbilityCooldown is given its pointer. The two teleports
// are left to their triggers: one after the action, one at spawn.
void MagicCasterEnemyScript::CreateAllAbilities() {
    magicCasterAttackAbility = CreateAbility<MagicCasterAttackAbility>(Trigger::OnAction);
    CreateAbility<EnemyTeleportAbility>(Trigger::OnPostAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    TrackAbilityCooldown(magicCasterAttackAbility);
    EnemyScript::CreateAllAbilities();
}

float MagicCasterEnemyScript::GetDisplayDamage() const {
    return magicCasterAttackAbility ? magicCasterAttackAbility->GetCurrentDamage() : CurrentDamage();
}

// Goes by whether the attack can activate and not by currentState, and it leaves currentState
// unchanged.
void MagicCasterEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, magicCasterAttackAbility && magicCasterAttackAbility->CanActivate(),
                                kIdleToAttackReady, kAttackReady);
}

void MagicCasterEnemyScript::PlayNonAttackIdleAnimation() { PlayAnimation(kIdle, PlayType::Loop); }

void MagicCasterEnemyScript::PlayEnemyHitAnimation() { PlayCasterHit(*this); }

void MagicCasterEnemyScript::StateMachine(TeleportEnemyEvents event) { RunStateMachine(*this, event); }

void MagicCasterEnemyScript::TeleportState(TeleportEnemyEvents event) { TeleportStateOf(*this, event); }

// ---- magic caster boss ------------------------------------------------------------------------

const EnumTable& MagicCasterBossEnemyScript::AnimationEnumType() const {
    return EnumTableOf<MagicCasterBossEnemyAnim>();
}

// The teleport and the damaged ability sit under None2 and None because this class drives them
// itself: OnMove activates the teleport, and the turn hooks pass the damaged ability to
// CheckEnrage.
void MagicCasterBossEnemyScript::CreateAllAbilities() {
    CreateAbility<MagicCasterBossEnterAbility>(Trigger::OnSpawn);
    actionAbility = CreateAbility<MagicCasterBossActionAbility>(Trigger::OnPreAction);
    moveAbility = CreateAbility<EnemyTeleportAbility>(Trigger::None2);
    postMoveAbility = CreateAbility<MagicCasterBossPostMoveAbility>(Trigger::OnPostMove);
    damagedAbility = CreateAbility<MagicCasterBossDamagedAbility>(Trigger::None);
}

void MagicCasterBossEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                      ::BoardPosition position, const engine::Dictionary* parameters) {
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // `this->` is needed because the argument of the same name hides the member. The skip is
    // recorded in the parameters and in the data alike, so readers of either see the same answer.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    // Subscribing needs the ability objects, so it follows the base Init. Each pointer is tested
    // separately, and a missing ability only loses its own handler.
    if (damagedAbility)
        listeners_.push_back(
            damagedAbility->OnAbilityActivated.Subscribe([this](EnemyAbility* ability) { EnragedHandler(ability); }));
    if (actionAbility)
        listeners_.push_back(actionAbility->OnAbilityActivated.Subscribe(
            [this](EnemyAbility* ability) { OnActionActivatedHandler(ability); }));
    if (moveAbility)
        listeners_.push_back(moveAbility->OnAbilityComplete.Subscribe(
            [this](EnemyAbility* ability) { OnMoveAbilityCompleteHandler(ability); }));
}

float MagicCasterBossEnemyScript::GetDisplayDamage() const {
    return actionAbility ? actionAbility->GetCurrentDamage() : CurrentDamage();
}

void MagicCasterBossEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, actionAbility && actionAbility->CanActivate(), kIdleToAttackReady,
                                kAttackReady);
}

void MagicCasterBossEnemyScript::PlayNonAttackIdleAnimation() { PlayAnimation(kIdle, PlayType::Loop); }

void MagicCasterBossEnemyScript::PlayEnemyHitAnimation() { PlayCasterHit(*this); }

void MagicCasterBossEnemyScript::StateMachine(TeleportEnemyEvents event) { RunStateMachine(*this, event); }

void MagicCasterBossEnemyScript::TeleportState(TeleportEnemyEvents event) { TeleportStateOf(*this, event); }

// Enrage is checked at both ends of the turn and before the base handling, so the base code
// already sees a boss whose enrage was triggered by this check.
void MagicCasterBossEnemyScript::OnTurnStart() {
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnStart();
}

void MagicCasterBossEnemyScript::OnTurnEnd() {
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnEnd();
}

void MagicCasterBossEnemyScript::OnMove() {
    IsMovementPhase = true;
    // IsMovementPhase is already set when this returns early, but no wait has been taken, so a
    // boss held by a status effect or lacking the ability does not keep the turn waiting.
    if (!StatusEffects().IsOnMoveAllowed() || !moveAbility) return;
    IsMoving = true;
    // The wait is taken before the activation is scheduled, so it is in place even if the teleport
    // completes at once. OnMoveAbilityCompleteHandler releases it.
    wait = Wait();
    ZVTool::ScheduleCallback(0, [self = engine::Handle<MagicCasterBossEnemyScript>(this)] {
        if (MagicCasterBossEnemyScript* boss = self.Get(); boss && boss->moveAbility) boss->moveAbility->Activate();
    }, &gameObject());
}

void MagicCasterBossEnemyScript::OnMoveAbilityCompleteHandler(EnemyAbility* /*ability*/) {
    IsMoving = false;
    if (wait) {
        // The member is emptied before the release is called. If releasing leads straight into
        // another move, the new wait it stores is not wiped out afterwards, and a second
        // completion finds nothing to release.
        CoreGameController::WaitHandle release = std::move(wait);
        wait = {};
        release();
    }
}

void MagicCasterBossEnemyScript::EnragedHandler(EnemyAbility* /*ability*/) {
    // The pose is started first and held in a loop; the delayed callback ends it 2.6 after the
    // enrage.
    PlayAnimation(kIdleToAttackReady, PlayType::PlayOnce);
    QueueAnimation(kAttackReady, PlayType::Loop);
    SetEnraged("", actionAbility, damagedAbility, {});
    ZVTool::ScheduleCallback(kEnrageChainDelay, [self = engine::Handle<MagicCasterBossEnemyScript>(this)] {
        MagicCasterBossEnemyScript* boss = self.Get();
        // The boss can die during the delay or during the closing chain, so IsDead is tested here
        // and again at the end; otherwise the chain or the default animation would play over its
        // death.
        if (!boss || boss->IsDead) return;
        boss->PlayAttackReadyToIdleChain([self] {
            if (MagicCasterBossEnemyScript* closing = self.Get(); closing && !closing->IsDead)
                closing->PlayDefaultAnimation();
        });
    }, &gameObject());
}

void MagicCasterBossEnemyScript::PlayAttackReadyToIdleChain(std::function<void()> onComplete) {
    std::vector<std::string_view> chain;
    // Keeps only the steps this boss has an animation for, in their listed order. With steps 1, 2
    // and 4 present, 1 is played, 2 and 4 are queued, and onComplete goes with 4.
    for (std::string_view step : kEnrageChain)
        if (HasAnimationFlag(step)) chain.push_back(step);
    if (chain.empty()) {
        // With no steps at all, completion is reported immediately, so the caller still gets back
        // to the default animation.
        if (onComplete) onComplete();
        return;
    }
    // Exactly one animation carries onComplete: this one if it is alone, otherwise the last one
    // queued below. Attaching it to more would report the end several times.
    PlayAnimation(chain.front(), PlayType::PlayOnce, 0, -1, false, 1, chain.size() == 1 ? onComplete : nullptr);
    for (size_t i = 1; i < chain.size(); ++i)
        QueueAnimation(chain[i], PlayType::PlayOnce, 0, -1, false, 1,
                       i + 1 == chain.size() ? onComplete : std::function<void()>());
}

// ---- registration -----------------------------------------------------------------------------

void RegisterMagicCasterKinds() {
    // A further caster kind added here needs its own registration line alongside these.
    EnemyScript::RegisterClass<MagicCasterEnemyScript>();
    EnemyScript::RegisterClass<MagicCasterBossEnemyScript>();
}
