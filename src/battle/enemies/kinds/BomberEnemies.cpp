/*
 * Assembles the exploding and status-spreading enemies by binding ability classes to triggers, and
 * adds the animation and fuse handling they need. Status-death kinds go through Bind, walking
 * bombers through BindAction, and charges and satchels through BindCharge, so most kinds differ
 * only in the ability classes they name. The bound ability pointers are kept and read later for
 * displayed damage, attack readiness and the fuse number, with a fallback where none is bound.
 * DetonateOnDeath is shared state: Init arms it, and the charges change it later according to how
 * they leave the board.
 */
#include "src/battle/enemies/kinds/BomberEnemies.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "src/battle/abilities/BomberAttackAbilities.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/abilities/LandSpawnAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/abilities/StatusDeathAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/foundation/ZVConst.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;

namespace {

constexpr std::string_view kDestructTransition = "IdleToDestructReady";
constexpr std::string_view kDestructLoop = "DestructReady";
constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kBlink = "IdleBlink";

// The two idle names count as one pose; MiningChargeEnemyScript::PlayAnimation relies on this to
// avoid restarting one over the other.
bool IsIdleName(std::string_view name) { return name == kIdle || name == kBlink; }

}  // namespace

// ---- status-death kinds -------------------------------------------------------------------------

const EnumTable& StatusDeathEnemyScript::AnimationEnumType() const { return EnumTableOf<StatusDeathAnim>(); }

// Row 0 is the row next to the heroes, and there the ready pose wins over idling. Elsewhere, when
// ShouldPlayIdleAnimation says no, whatever is playing is left alone.
void StatusDeathEnemyScript::PlayDefaultAnimation() {
    if (BoardPosition().Row() == 0)
        PlayTransitionalLoopingAnimation(kDestructTransition, kDestructLoop);
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

float StatusDeathEnemyScript::GetDisplayDamage() const {
    return statusDeathAttackAbility ? statusDeathAttackAbility->GetCurrentDamage() : 0;
}

void StatusDeathEnemyScript::OnDeath() {
    // Raised before the base handling, so the flag is already in place for everything the base
    // does at death. Without a battle the flag keeps its value.
    if (const CoreGameController* battle = BattleLink::Of(*this); battle && battle->State().AllBossesDead)
        IsDeathAbilityDisabled = true;
    EnemyScript::OnDeath();
}

// Only the action ability is kept, because GetDisplayDamage reads it; the death ability is reached
// through its trigger alone. The trigger is a parameter because the acid and arctic bombers bind
// their death ability to OnPostDeath, while the other four kinds use OnDeath.
template <class Action, class Death>
void StatusDeathEnemyScript::Bind(EnemyAbilityTrigger deathTrigger) {
    statusDeathAttackAbility = CreateAbility<Action>(Trigger::OnAction);
    CreateAbility<Death>(deathTrigger);
}

void StatusDeathPoisonEnemyScript::CreateAllAbilities() {
    Bind<StatusDeathPoisonAttackAbility, StatusDeathPoisonAbility>(Trigger::OnDeath);
}
void StatusDeathRootEnemyScript::CreateAllAbilities() {
    Bind<StatusDeathAttackAbility, StatusDeathRootAbility>(Trigger::OnDeath);
}
void StatusDeathSilenceEnemyScript::CreateAllAbilities() {
    Bind<StatusDeathAttackAbility, StatusDeathSilenceAbility>(Trigger::OnDeath);
}
void StatusDeathStunEnemyScript::CreateAllAbilities() {
    Bind<StatusDeathAttackAbility, StatusDeathStunAbility>(Trigger::OnDeath);
}
void AcidBomberEnemyScript::CreateAllAbilities() {
    Bind<AcidBomberAttackAbility, AcidBomberAbility>(Trigger::OnPostDeath);
}
void ArcticBomberEnemyScript::CreateAllAbilities() {
    Bind<ArcticBomberActionAbility, ArcticBomberPostDeathAbility>(Trigger::OnPostDeath);
}

// ---- walking bombers ----------------------------------------------------------------------------

const EnumTable& WalkingBomberEnemyScript::AnimationEnumType() const { return EnumTableOf<WalkingBomberEnemyAnim>(); }

// Both flags are copied from `reach`, so a field the caller leaves out takes BlastReach's default.
// The pointer is stored for GetDisplayDamage.
WalkingBomberActionAbility* WalkingBomberEnemyScript::BindAction(BlastReach reach) {
    auto* action = CreateAbility<WalkingBomberActionAbility>(Trigger::OnAction);
    action->hitRow = reach.hitRow;
    action->hitCol = reach.hitCol;
    bomberActionAbility = action;
    return action;
}

void WalkingBomberEnemyScript::CreateAllAbilities() {
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    BindAction({});
    bomberDeathAbility = CreateAbility<WalkingBomberDeathAbility>(Trigger::OnPostDeath);
}

void WalkingBomberEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                    ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // These follow the base Init so that nothing it sets can override them.
    DetonateOnDeath = true;
    ExplosionPrefab = explosionPrefabPath();
}

void WalkingBomberEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, WillAttack(), kDestructTransition, kDestructLoop);
}

// BindCharge sets no action ability, so kinds bound that way fall back to CurrentDamage().
float WalkingBomberEnemyScript::GetDisplayDamage() const {
    return bomberActionAbility ? bomberActionAbility->GetCurrentDamage() : CurrentDamage();
}

// The ability must exist, the enemy must be able to use abilities, and the ability itself must be
// ready. PlayDefaultAnimation uses the answer to choose between the ready pose and idling.
bool WalkingBomberEnemyScript::WillAttack() const {
    EnemyAbility* action = GetAbility(Trigger::OnAction);
    return action && CanUseAbilities() && action->CanActivate();
}

// Repeats the walking bomber's bindings instead of calling them, so a change there must be made
// here too. The path ability sits on OnPostAction, which places the move after the action.
void RunningBomberEnemyScript::CreateAllAbilities() {
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    BindAction({});
    pathAbility = CreateAbility<EnemyPathAbility>(Trigger::OnPostAction);
    bomberDeathAbility = CreateAbility<WalkingBomberDeathAbility>(Trigger::OnPostDeath);
}

void RunningBomberEnemyScript::PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex,
                                                    int numMovementActions, float duration,
                                                    std::function<void()> onComplete) {
    EnemyKinds::PlaySteppedWalk(*this, walk, start, end, movementActionIndex, numMovementActions, duration,
                                std::move(onComplete));
}

// The base version is not called, so this kind and the two below bind no
// EnemySpawnTeleportAbility.
void HorizontalBomberEnemyScript::CreateAllAbilities() {
    BindAction({.hitRow = true});
    bomberDeathAbility = CreateAbility<HorizontalBomberDeathAbility>(Trigger::OnPostDeath);
}

void VerticalBomberEnemyScript::CreateAllAbilities() {
    BindAction({.hitCol = true});
    bomberDeathAbility = CreateAbility<VerticalBomberDeathAbility>(Trigger::OnPostDeath);
}

void HorizontalVerticalBomberEnemyScript::CreateAllAbilities() {
    BindAction({.hitRow = true, .hitCol = true});
    bomberDeathAbility = CreateAbility<HorizontalVerticalBomberDeathAbility>(Trigger::OnPostDeath);
}

// ---- charges and satchels -----------------------------------------------------------------------

const EnumTable& MiningChargeEnemyScript::AnimationEnumType() const { return EnumTableOf<MiningChargeEnemyAnim>(); }

// Charges bind nothing to OnAction: their clock is the TimeOutAbility at turn start.
// DepthChargeEnemyScript passes false and so gets no LandSpawnAbility; its OnSpawn plays a "Spawn"
// animation instead.
template <class Death>
void MiningChargeEnemyScript::BindCharge(bool landsOnSpawn) {
    if (landsOnSpawn) landSpawnAbility = CreateAbility<LandSpawnAbility>(Trigger::OnSpawn);
    timeOutAbility = CreateAbility<TimeOutAbility>(Trigger::OnTurnStart);
    bomberDeathAbility = CreateAbility<Death>(Trigger::OnPostDeath);
}

void MiningChargeEnemyScript::CreateAllAbilities() { BindCharge<MiningChargeDeathAbility>(); }
void BigBoomSatchelEnemyScript::CreateAllAbilities() { BindCharge<BigBoomSatchelDeathAbility>(); }
void MagicSatchelEnemyScript::CreateAllAbilities() { BindCharge<MagicSatchelDeathAbility>(); }
void SpellSatchelEnemyScript::CreateAllAbilities() { BindCharge<SpellSatchelDeathAbility>(); }
void TrapSatchelEnemyScript::CreateAllAbilities() { BindCharge<TrapSatchelDeathAbility>(); }
void DepthChargeEnemyScript::CreateAllAbilities() { BindCharge<DepthChargeDeathAbility>(false); }

int MiningChargeEnemyScript::FuseCount() const {
    if (!timeOutAbility) return 0;
    // Rounded to a whole turn, then raised by one, so the last turn reads 1 rather than 0: a timer
    // of 2 shows 3, and a timer of 0 shows 1.
    return int(std::nearbyint(timeOutAbility->CooldownTimer())) + 1;
}

void MiningChargeEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                   ::BoardPosition position, const engine::Dictionary* parameters) {
    WalkingBomberEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    MoveAnimationDelay = ServerVarsModel::ObjectMoveAnimationDelay;
    // `this->` is needed because the argument of the same name hides the member. The base Init has
    // already run by now, so the flag is also written straight into `data`.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    if (UI && timeOutAbility) expiryUI = engine::Handle<ExpiryUIScript>(UI->CreateExpiryUI(FuseCount()));
}

void MiningChargeEnemyScript::OnTurnStart() {
    // DetonateOnDeath is settled before the base turn start runs. A charge whose fuse is due in
    // row 0 is disarmed, while one due in row 3, or in row 0 with time left, is armed again.
    if (timeOutAbility && timeOutAbility->CanActivate() && BoardPosition().Row() == 0) {
        // The fuse runs out next to the heroes: the charge fizzles.
        DetonateOnDeath = false;
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), PoofPath, EnemyViewCenter() + ZVConst::ParticleSystemZOffset, 2,
                                                         {}, float(Width()), float(Height()));
    } else {
        DetonateOnDeath = true;
    }
    WalkingBomberEnemyScript::OnTurnStart();
}

void MiningChargeEnemyScript::OnTurnEnd() {
    WalkingBomberEnemyScript::OnTurnEnd();
    // Read after the base turn end, so the counter shows the timer as that leaves it. Once the
    // timer is negative the last number stays: -1 would otherwise show 0.
    if (timeOutAbility && timeOutAbility->CooldownTimer() >= 0)
        if (ExpiryUIScript* counter = expiryUI.Get()) counter->SetExpiryTurnCount(FuseCount());
}

// Idling is a chain of one-shots: each completion calls this again and makes a new draw between
// idle and blink. The early return keeps a second chain from starting while one is playing. The
// draw uses the cosmetic generator, so it takes nothing from the gameplay one.
void MiningChargeEnemyScript::PlayDefaultAnimation() {
    const MovraSprite* sprite = GetSprite();
    if (sprite && (sprite->IsAnimationPlaying(kIdle) || sprite->IsAnimationPlaying(kBlink))) return;
    const bool blink = engine::Engine::Current().cosmeticRandom().Range(0.0f, 1.0f) <= BLINK_CHANCE;
    // Calls the base directly because this class's override answers idle over idle by completing
    // at once, which could call straight back into this function.
    EnemyScript::PlayAnimation(blink ? kBlink : kIdle, PlayType::PlayOnce, 0, -1, false, 1,
                               [self = engine::Handle<MiningChargeEnemyScript>(this)] {
                                   if (MiningChargeEnemyScript* charge = self.Get(); charge && !charge->IsDead)
                                       charge->PlayDefaultAnimation();
                               });
}

// A name outside this kind's animation enum is replaced by Idle. A request for what already plays,
// or for one idle while the other is current, leaves the sprite untouched but still runs
// `onComplete`, so a caller waiting for the end is not left hanging.
void MiningChargeEnemyScript::PlayAnimation(std::string_view animation, PlayType playType, int frameOffset,
                                            int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
                                            std::function<void()> onComplete) {
    const std::string_view name = AnimationEnumType().Parse(animation) ? animation : kIdle;
    const MovraSprite* sprite = GetSprite();
    const std::optional<std::string> current = sprite ? sprite->CurrentAnimationName() : std::nullopt;
    const bool alreadyPlaying = sprite && sprite->IsAnimationPlaying(name);
    const bool idleOverIdle = current && IsIdleName(*current) && IsIdleName(name);
    if (alreadyPlaying || idleOverIdle) {
        if (onComplete) onComplete();
        return;
    }
    EnemyScript::PlayAnimation(name, playType, frameOffset, maxLoopCount, completeOnInterrupt, animationSpeed,
                               std::move(onComplete));
}

const EnumTable& DepthChargeEnemyScript::AnimationEnumType() const { return EnumTableOf<DepthChargeEnemyAnim>(); }

void DepthChargeEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                  ::BoardPosition position, const engine::Dictionary* parameters) {
    MiningChargeEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    if (CoreGameController* battle = BattleLink::Of(*this))
        ballsReturned_ = battle->Events().OnBallsReturned.Subscribe([this] { BallsReturned(); });
}

void DepthChargeEnemyScript::OnSpawn() {
    MiningChargeEnemyScript::OnSpawn();
    CoreGameController::WaitHandle wait = Wait();
    // Going to the base skips the override's name check and idle handling, so the requested name
    // is passed on as it stands. The callback releases the wait before it looks at the charge, so
    // the battle is not held up if the charge is gone by then.
    EnemyScript::PlayAnimation("Spawn", PlayType::PlayOnce, 0, -1, false, 1,
                               [self = engine::Handle<DepthChargeEnemyScript>(this), wait] {
                                   if (wait) wait();
                                   if (DepthChargeEnemyScript* charge = self.Get()) charge->PlayDefaultAnimation();
                               });
}

void DepthChargeEnemyScript::BallsReturned() {
    // The event can still arrive for a charge that has died or is about to be destroyed; such a
    // charge must not take a new wait.
    if (IsDead || gameObject().IsDestroyRequested()) return;
    CoreGameController::WaitHandle wait = Wait();
    EnemyScript::PlayAnimation("Submerge", PlayType::PlayOnce, 0, -1, false, 1,
                               [self = engine::Handle<DepthChargeEnemyScript>(this), wait] {
                                   if (wait) wait();
                                   DepthChargeEnemyScript* charge = self.Get();
                                   // The charge may have died while submerging; that death then
                                   // takes its own course, and the removal below must not run on
                                   // top of it.
                                   if (!charge || charge->IsDead) return;
                                   // It leaves the board unexploded.
                                   charge->DetonateOnDeath = false;
                                   // Both flags are set before ClearFromBoard, so whatever reads
                                   // them during the removal sees an unexploded, self-inflicted
                                   // end.
                                   charge->IsSelfKilled = true;
                                   charge->ClearFromBoard();
                                   engine::Destroy(&charge->gameObject());
                               });
}
