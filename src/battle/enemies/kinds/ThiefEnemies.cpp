/*
 * Feeds a thief's ability, turn, hit and position events into a small state machine that chooses
 * its animations. The current state decides what an event means: looped poses hold a state, while
 * one-shot animations send None when they end, which brings back the loop of whatever state is
 * then current. The kind must set thiefAttackAbility before the base subscribes to it, so each
 * kind supplies only that binding step. Steals counted in dropCount are paid out in OnDeath before
 * the common death runs.
 */
#include "src/battle/enemies/kinds/ThiefEnemies.h"

#include "engine/app/Engine.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

using Trigger = EnemyAbilityTrigger;

namespace {

constexpr std::string_view kDamageAnimations[] = {"Damage1", "Damage2", "Damage3"};

}  // namespace

const EnumTable& ThiefEnemyScript::AnimationEnumType() const { return EnumTableOf<ThiefEnemyAnim>(); }

void ThiefEnemyScript::CreateAllAbilities() {
    CreateKindAbilities();
    // A kind that bound no attack gets no ability listeners; the other methods test the pointer
    // too, so such a thief can still stand and idle.
    if (!thiefAttackAbility) return;
    listeners_.push_back(thiefAttackAbility->OnAbilityCooldownChanged.Subscribe(
        [this](EnemyAbility*) { StateMachine(ThiefEnemyEvents::AbilityCooldownChanged); }));
    listeners_.push_back(thiefAttackAbility->OnAbilityComplete.Subscribe(
        [this](EnemyAbility*) { StateMachine(ThiefEnemyEvents::Steal); }));
    listeners_.push_back(thiefAttackAbility->OnOwnerEvent.Subscribe([this](ThiefEnemyEvents event) { StateMachine(event); }));
}

void ThiefEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                            ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The argument hides the member of the same name, so this-> is needed to reach the enemy's own
    // parameters; the caller's are const.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    if (UI) expiryUIScript = engine::Handle<ExpiryUIScript>(UI->CreateStealCount(dropCount));
    // The turn start is passed on as a cooldown change, so the thief looks again at its row and
    // timer even if the ability announced nothing.
    if (CoreGameController* battle = BattleLink::Of(*this))
        listeners_.push_back(battle->Events().OnTurnStartPlayer.Subscribe(
            [this] { StateMachine(ThiefEnemyEvents::AbilityCooldownChanged); }));
    listeners_.push_back(OnBoardPositionChanged.Subscribe(
        [this](GridObject*, ::BoardPosition, ::BoardPosition) { OnPositionChanged(); }));
}

// Without an attack the enemy's own current damage is shown.
float ThiefEnemyScript::GetDisplayDamage() const {
    return thiefAttackAbility ? thiefAttackAbility->GetCurrentDamage() : CurrentDamage();
}

void ThiefEnemyScript::SetDropCount(int value) {
    dropCount = value;
    // The counter is held by a handle and may be absent or gone; the number is kept either way.
    if (ExpiryUIScript* counter = expiryUIScript.Get()) counter->SetStealCount(dropCount);
}

void ThiefEnemyScript::OnStealHandler() { SetDropCount(dropCount + 1); }

void ThiefEnemyScript::OnDeath() {
    // What the thief took falls once, whatever ended it: loot is never lost with the thief.
    if (dropCount > 0) {
        // The drop comes before the reset because the health thief's DropPowerUp does nothing at
        // 0. The reset then makes a second OnDeath skip the loot.
        DropPowerUp();
        SetDropCount(0);
    }
    EnemyScript::OnDeath();
}

// None moves no state; it starts the loop of the current one again, so this can be called at any
// time.
void ThiefEnemyScript::PlayDefaultAnimation() { StateMachine(ThiefEnemyEvents::None); }

void ThiefEnemyScript::PlayEnemyHitAnimation() {
    if (IsDying()) return;
    FlashColour(enemyHitFlashColor, EnemyHitFlashDuration, 0, true);
    StateMachine(ThiefEnemyEvents::Hit);
}

void ThiefEnemyScript::PlayOnce(std::string_view name) {
    // The callback can outlive the thief, so it goes through a handle. The dying test keeps a late
    // completion from replacing the death animation with a loop.
    PlayAnimation(name, PlayType::PlayOnce, 0, -1, false, 1,
                  [self = engine::Handle<ThiefEnemyScript>(this)] {
                      if (ThiefEnemyScript* thief = self.Get(); thief && !thief->IsDying())
                          thief->StateMachine(ThiefEnemyEvents::None);
                  });
}

void ThiefEnemyScript::PlayLoop(std::string_view name) { PlayAnimation(name, PlayType::Loop); }

void ThiefEnemyScript::PlayRandomHit() {
    if (IsDying()) return;
    // The pick indexes kDamageAnimations, so the bounds must follow the array's length of three.
    const int pick = engine::Engine::Current().cosmeticRandom().Range(0, 3);
    PlayOnce(kDamageAnimations[pick]);
}

void ThiefEnemyScript::StateMachine(ThiefEnemyEvents event) {
    switch (currentState) {
        case ThiefStates::Idle: IdleState(event); return;
        case ThiefStates::AttackReady: AttackReadyState(event); return;
        case ThiefStates::DestructReady: DestructReadyState(event); return;
    }
    // Reached only if currentState holds a value outside the three, since each case above returns.
    ZVDebug::LogError(ZVTool::Format(
        "All states should be handled separately.  Are you missing the {0} state or is does the {0} state have no "
        "events to handle?",
        std::to_string(int(currentState))));
}

// A transition sets the new state before its one-shot starts. With the thief on row 2 and the
// timer at 0, the state becomes AttackReady, IdleToAttackReady plays, and the None at its end
// loops AttackReady rather than Idle.
void ThiefEnemyScript::IdleState(ThiefEnemyEvents event) {
    switch (event) {
        case ThiefEnemyEvents::None: PlayLoop("Idle"); break;
        case ThiefEnemyEvents::Hit: PlayRandomHit(); break;
        case ThiefEnemyEvents::AbilityCooldownChanged:
            // Row 0 is tested first and wins over the timer: a thief there takes the destruct pose
            // even while its action is cooling down.
            if (BoardPosition().Row() == 0) {
                currentState = ThiefStates::DestructReady;
                PlayOnce("IdleToDestructReady");
            } else if (thiefAttackAbility && engine::Approximately(thiefAttackAbility->CooldownTimer(), 0.0f)) {
                currentState = ThiefStates::AttackReady;
                PlayOnce("IdleToAttackReady");
            }
            break;
        case ThiefEnemyEvents::Destruct:
            currentState = ThiefStates::DestructReady;
            PlayLoop("DestructReady");
            break;
        case ThiefEnemyEvents::Steal:
        case ThiefEnemyEvents::Attack: break;
    }
}

void ThiefEnemyScript::AttackReadyState(ThiefEnemyEvents event) {
    switch (event) {
        case ThiefEnemyEvents::None: PlayLoop("AttackReady"); break;
        case ThiefEnemyEvents::Hit: PlayRandomHit(); break;
        case ThiefEnemyEvents::AbilityCooldownChanged:
            // A timer still at 0 keeps the pose. Any other value, say 2, falls through and shares
            // the return to Idle with a completed steal.
            if (thiefAttackAbility && engine::Approximately(thiefAttackAbility->CooldownTimer(), 0.0f)) break;
            [[fallthrough]];
        case ThiefEnemyEvents::Steal:
            currentState = ThiefStates::Idle;
            PlayLoop("Idle");
            break;
        case ThiefEnemyEvents::Attack:
        case ThiefEnemyEvents::Destruct: break;
    }
}

// No event leaves this state; only OnPositionChanged does, once the row is above 0. Everything
// except Hit and Destruct just renews the loop.
void ThiefEnemyScript::DestructReadyState(ThiefEnemyEvents event) {
    switch (event) {
        case ThiefEnemyEvents::Hit: PlayRandomHit(); break;
        case ThiefEnemyEvents::Destruct: PlayOnce("Destruct"); break;
        default: PlayLoop("DestructReady"); break;
    }
}

void ThiefEnemyScript::OnPositionChanged() {
    const ::BoardPosition now = BoardPosition();
    if (currentState == ThiefStates::DestructReady && now.Row() > 0) {
        // A thief pushed from row 0 to row 1 with 2 left on its timer goes to Idle, unless
        // CanActivateRowZero holds; with the timer at 0 it goes to AttackReady.
        const bool ready = thiefAttackAbility &&
                           (thiefAttackAbility->CooldownTimer() <= 0 || CanActivateRowZero());
        currentState = ready ? ThiefStates::AttackReady : ThiefStates::Idle;
    }
    // Runs on every position change, after the state is settled, because the default animation is
    // read from that state.
    PlayDefaultAnimation();
}

// ---- the four thieves -------------------------------------------------------------------------

void HealthThiefEnemyScript::CreateKindAbilities() {
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    thiefAttackAbility = CreateAbility<HealthThiefAttackAbility>(Trigger::OnAction);
}

void HealthThiefEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                  ::BoardPosition position, const engine::Dictionary* parameters) {
    ThiefEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // Needs the ability to exist once the base Init returns, or steals go uncounted. Of the four
    // kinds only this one subscribes OnStealHandler.
    if (thiefAttackAbility)
        listeners_.push_back(thiefAttackAbility->OnGetStealAction.Subscribe([this] { OnStealHandler(); }));
}

void HealthThiefEnemyScript::DropPowerUp() {
    // The method is public, so it repeats the count test that OnDeath makes; it leaves the count
    // for the caller to clear.
    if (thiefAttackAbility && dropCount > 0) thiefAttackAbility->DropPowerUp();
}

void ManaThiefEnemyScript::CreateKindAbilities() {
    // Binds the attack alone, with no spawn teleport, as do the two kinds below.
    thiefAttackAbility = CreateAbility<ManaThiefAttackAbility>(Trigger::OnAction);
}

void BallThiefEnemyScript::CreateKindAbilities() {
    thiefAttackAbility = CreateAbility<BallThiefAttackAbility>(Trigger::OnAction);
}

void CooldownThiefEnemyScript::CreateKindAbilities() {
    thiefAttackAbility = CreateAbility<CooldownThiefAttackAbility>(Trigger::OnAction);
}
