/*
 * Drives the ninjas' reactions to being hurt: a delayed counter throw and smoke bombs of three
 * strengths that grant intangibility. A hit starts a timer in OnEnemyDamaged; the timer, or the
 * return of the balls, leads to Attack, then AttackHero, and EndThrow closes the throw.
 * ShouldTrigger measures the health lost in a turn, and TriggerIntangibility carries out the bomb,
 * which for the weak and medium ones ends in Jump. The weak bomb reads the counter's IsThrowing
 * and holds its jump until the throw is over. Waits taken from the owner are kept so that a later
 * callback can release them.
 */
#include "src/battle/abilities/NinjaAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/abilities/NinjaBossAbilities.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/NinjaEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

// The boss abilities have a registration function of their own, called from here, so one call
// covers both sets.
void RegisterNinjaAbilityClasses() {
    EnemyAbility::RegisterClass<NinjaAttackAbility>();
    EnemyAbility::RegisterClass<NinjaCounterAbility>();
    EnemyAbility::RegisterClass<SmokeBombAbility>();
    EnemyAbility::RegisterClass<SmokeBombWeakAbility>();
    EnemyAbility::RegisterClass<SmokeBombMediumAbility>();
    EnemyAbility::RegisterClass<SmokeBombStrongAbility>();
    RegisterNinjaBossAbilityClasses();
}

namespace {

const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";
using PlayType = EnemyScript::PlayType;
using AbilityCallbacks::OnceOnly;

// Without a battle controller the answer is false, so callers carry on as if the battle were still
// running.
bool BattleEnded(const engine::Component& component) {
    const CoreGameController* battle = BattleLink::Of(component);
    return battle && battle->State().gameEnded;
}

}  // namespace

// ---- attack ----------------------------------------------------------------------------------

void NinjaAttackAbility::Complete() {
    // The base completion runs first and the default animation follows it; an ability without an
    // owner just completes.
    MeleeAttackAbility::Complete();
    if (Owner) Owner->PlayDefaultAnimation();
}

// ---- counter ----------------------------------------------------------------------------------

void NinjaCounterAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    OnHitAbility::Init(owner, parameters);
    // Each field is passed as its own fallback, so a key absent from the data leaves the field's
    // present value alone.
    AttackDelay = GetValueOrDefault("AttackDelay", AttackDelay);
    DamageMult = GetValueOrDefault("DamageMult", DamageMult);
    MaxAttacksPerTurn = GetValueOrDefault("MaxAttacksPerTurn", MaxAttacksPerTurn);
    TrackProjectile = GetValueOrDefault("TrackProjectile", TrackProjectile);
    if (CoreGameController* battle = BattleLink::Of(*this)) {
        battleSubscriptions_.push_back(battle->Events().OnGameEndInitiated.Subscribe([this] { OnGameEndInitiated(); }));
        // A counter still waiting for its timer is thrown at once when the balls are back. With no
        // timer pending, only the leftover wait is released.
        battleSubscriptions_.push_back(battle->Events().OnBallsReturned.Subscribe([this] {
            if (delayedAttack) Attack();
            StopDelayedAttack();
        }));
        // The limits are cleared at the start of both sides' turns, so a ninja hit in each half of
        // a round can answer in each.
        battleSubscriptions_.push_back(battle->Events().OnTurnStartEnemy.Subscribe([this] { ResetTurn(); }));
        battleSubscriptions_.push_back(battle->Events().OnTurnStartPlayer.Subscribe([this] { ResetTurn(); }));
    }
    if (owner)
        damaged_ = owner->EnemyDamagedDelegate.Subscribe(
            [this](EnemyScript* enemy, const CoreGameController::SourcePtr&, float, float, float dealt) {
                OnEnemyDamaged(enemy, dealt);
            });
}

// Read from the owner at the time of the call, so changes to its damage count: 20 damage with a
// DamageMult of 0.5 gives 10.
float NinjaCounterAbility::GetCurrentDamage() const { return Owner ? Owner->CurrentDamage() * DamageMult : 0; }

void NinjaCounterAbility::ResetTurn() {
    damagedThisTurn = false;
    attacksThisTurn = 0;
}

// Only the first hit since the last ResetTurn starts a counter; damagedThisTurn turns away the
// rest, so a burst of hits does not restart the timer. The size of the hit plays no part.
void NinjaCounterAbility::OnEnemyDamaged(EnemyScript* /*enemy*/, float /*damageDealt*/) {
    if (!Owner || Owner->IsDead || damagedThisTurn || BattleEnded(*this)) return;
    damagedThisTurn = true;
    // Taken as soon as the hit lands and held through the delay; StopDelayedAttack gives it back.
    delayedWait = Owner->Wait();
    // The player's ball-speed setting shortens the wait (the turn's speed-up does not).
    const CoreGameController* battle = BattleLink::Of(*this);
    const float speed = battle ? battle->State().ballBaseSpeedMultiplier : 1;
    // A delay of 0.6 at multiplier 2 becomes 0.3. A multiplier of zero or below counts as 1, which
    // avoids dividing by zero.
    const float delay = AttackDelay / (speed > 0 ? speed : 1);
    // On the ability, so it stops with the owner's object.
    delayedAttack = Invoke([this] {
        // The handle is cleared before Attack runs, because Attack calls StopDelayedAttack, which
        // would otherwise stop the very routine it is running in.
        delayedAttack.reset();
        Attack();
    }, delay);
}

void NinjaCounterAbility::StopDelayedAttack() {
    if (delayedAttack) StopRoutine(*delayedAttack);
    delayedAttack.reset();
    // Released outside the condition: when the timer itself leads here the routine handle is
    // already empty, yet the wait is still held.
    WaitTable::Release(delayedWait);
}

// The common end of a throw, reached from the projectile's callback, a missing hero, a dead owner,
// the safety timer or destruction. It clears the flag the weak bomb polls, gives back the wait and
// cancels the safety timer.
void NinjaCounterAbility::EndThrow() {
    IsThrowing = false;
    WaitTable::Release(attackComplete);
    if (endThrow) StopRoutine(*endThrow);
    endThrow.reset();
}

void NinjaCounterAbility::OnGameEndInitiated() {
    // No later turn or ball event reaches the ability after this. The damage subscription stays,
    // and OnEnemyDamaged turns hits away itself once the game has ended. A throw already under way
    // is left to finish.
    battleSubscriptions_.clear();
    StopDelayedAttack();
}

void NinjaCounterAbility::OnDestroy() {
    // Dropped first, so that no hit arriving during the teardown can start a new timer and wait.
    damaged_ = {};
    StopDelayedAttack();
    EndThrow();
    OnHitAbility::OnDestroy();
}

void NinjaCounterAbility::Attack() {
    // Comes before the checks, so an owner that may not throw still gives back the wait taken when
    // it was hit.
    StopDelayedAttack();
    if (!Owner || Owner->IsDead || Owner->StatusEffects().IsIntangible() || BattleEnded(*this)) return;
    // A repeat throw after a miss arrives with the previous wait still held, so that one is
    // released before the member is overwritten.
    WaitTable::Release(attackComplete);
    attackComplete = Owner->Wait();
    IsThrowing = true;
    // A fallback for throws whose callbacks do not end them. The handle is emptied first so that
    // EndThrow does not stop the routine it is called from.
    endThrow = Invoke([this] {
        endThrow.reset();
        EndThrow();
    }, THROW_SAFETY_TIME);
    const engine::Handle<NinjaCounterAbility> self(this);
    // The hero is chosen when ThrowStart reports back and not when it begins, so deaths during the
    // wind-up are taken into account.
    Owner->PlayAnimation("ThrowStart", PlayType::PlayOnce, 0, -1, false, 1, [self] {
        NinjaCounterAbility* ability = self.Get();
        if (!ability) return;
        if (!ability->Owner || ability->Owner->IsDead) {
            ability->EndThrow();
            return;
        }
        // A living hero only; the target-change hooks may redirect it.
        auto* hero = dynamic_cast<HeroScript*>(Targeting::GetRandomHero(BattleLink::Of(*ability), ability->Source));
        if (hero && !hero->IsDead())
            ability->AttackHero(hero);
        else
            ability->EndThrow();
        // The owner is tested again, since the throw above may already have dealt its damage.
        // ThrowEnd plays whether or not a hero was found.
        if (ability->Owner)
            ability->Owner->PlayAnimation("ThrowEnd", PlayType::PlayOnce, 0, -1, false, 1, [self] {
                if (NinjaCounterAbility* done = self.Get(); done && done->Owner) done->Owner->PlayDefaultAnimation();
            });
    });
}

void NinjaCounterAbility::AttackHero(HeroScript* target) {
    // The count rises before the test, so refused calls are counted too. With a maximum of 2, the
    // third call of a turn launches nothing.
    if (++attacksThisTurn > MaxAttacksPerTurn) return;  // the safety timer ends the throw
    AudioManager::PlayOneSound(SoundEnum::EnemySkillFireArrow);
    const engine::Vec3 start = Owner->EnemyViewCenter() + engine::Vec3{0.4f, 0.2f, 0};
    engine::GameObject* thrown = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this),
        ProjectilePrefab, {start.x, start.y, target->transform().Position().z + 1});
    auto* projectile = thrown ? thrown->GetComponent<EnemyArrowProjectile>() : nullptr;
    const engine::Handle<NinjaCounterAbility> self(this);
    const engine::Handle<HeroScript> hero(target);
    // Shared by the instant hit and the aimed shot. Damage is worked out when it lands, not when
    // it is thrown, and a hero who is gone or dead by then takes none.
    auto strike = [self, hero] {
        NinjaCounterAbility* ability = self.Get();
        HeroScript* struck = hero.Get();
        if (ability && struck && !struck->IsDead())
            struck->Damage({.amount = ability->GetCurrentDamage(), .source = ability->Source, .playSound = true});
    };
    if (!projectile) {
        // Without a weapon to show, the throw lands at once.
        if (thrown) engine::Destroy(thrown);
        strike();
        EndThrow();
        return;
    }
    if (TrackProjectile) {
        // The tracking projectile gets the damage figure here, and its callback does no more than
        // end the throw.
        projectile->Init(this, GetCurrentDamage(), [self](const TargetHitInfo&) {
            if (NinjaCounterAbility* ability = self.Get()) ability->EndThrow();
        });
        projectile->Activate(target, -1);
        return;
    }
    CoreGameController* battle = BattleLink::Of(*this);
    // The aim is fixed at launch. A shot at a hero in column 2 misses if that hero is closest to
    // column 3 when it lands.
    const int aimedColumn = SkillUtils::GetClosestColumn(battle, target->transform().Position().x);
    // A second wait, separate from attackComplete, that covers the flight alone.
    CoreGameController::WaitHandle landed = Owner->Wait();
    projectile->Init(this, GetCurrentDamage(), [self, hero, aimedColumn, landed, strike](const TargetHitInfo&) {
        // Released before anything else, so the wait is given back even when the ability no longer
        // exists.
        if (landed) landed();
        NinjaCounterAbility* ability = self.Get();
        HeroScript* struck = hero.Get();
        if (!ability) return;
        const CoreGameController* battleNow = BattleLink::Of(*ability);
        if (struck && SkillUtils::GetClosestColumn(battleNow, struck->transform().Position().x) == aimedColumn) {
            strike();
            ability->EndThrow();
        } else if (ability->attacksThisTurn < ability->MaxAttacksPerTurn) {
            ability->Attack();
        }
    });
    projectile->SetTravelTimeFactor(TRAVEL_TIME_FACTOR);
    projectile->ShootArrowToPosition(target->transform().Position());
}

std::vector<AbilityDisplayInfo> NinjaCounterAbility::GetAbilityDisplayInfos() const {
    const std::string id = kInfoPrefix + GetClassName();
    // Two rows with numbered text keys: the first carries the current damage, the second is plain
    // text.
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack",
                                     LocalizationModel::GetFormattedString(
                                         id + "1", FormatSkillValueForDisplay(GetCurrentDamage(), true)),
                                     false, 0),
            AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAbility", LocalizationModel::GetLocalizedString(id + "2"),
                                     false, 0)};
}

// ---- smoke bombs ------------------------------------------------------------------------------

void SmokeBombAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    HealthThreshold = GetValueOrDefault("HealthThreshold", HealthThreshold);
    // The effect keeps and may write what it is given: it gets the ability's own copy, with
    // the first turn counted unless the data says otherwise.
    intangibilityParams = Parameters;
    if (!intangibilityParams.Contains(IntangibleEffect::CooldownDisabledOnFirstTurnKey))
        intangibilityParams.Set(IntangibleEffect::CooldownDisabledOnFirstTurnKey, false);
    IsRangedAttack = true;
}

// Compares health with its value at the start of the turn, so damage from earlier turns does not
// add up. With 200 maximum health and a threshold of 0.25, a ninja that began the turn at 120
// triggers at 70 or less. A killing blow does not trigger it, nor does a hit while silenced.
bool SmokeBombAbility::ShouldTrigger(float turnStartHP, float currentHP) const {
    if (!Owner || currentHP <= 0 || Owner->StatusEffects().IsSilenced()) return false;
    return currentHP <= turnStartHP - Owner->MaxHP() * HealthThreshold;
}

// Returns null without an enemy or with a Duration of 0. Every effect gets a fresh dictionary, so
// what one effect writes reaches neither the next one nor the ability's own copy.
Effect* SmokeBombAbility::CreateIntangibility(EnemyScript* enemy) {
    if (!enemy || Duration == 0) return nullptr;
    return Effect::CreateEffect<IntangibleEffect>(
        {.target = enemy,
         .source = Source,
         .duration = Duration,
         .parameters = std::make_shared<engine::Dictionary>(intangibilityParams)});
}

// Without a battle there is no subscription, and the cloud does not end itself.
void NinjaSmokeBombLingerScript::Start() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        turnStart_ = battle->Events().OnTurnStartPlayer.Subscribe([this] { FadeAndDestroyPS(); });
}

void NinjaSmokeBombLingerScript::FadeAndDestroyPS() {
    // Dropping the subscription first keeps a later turn from starting the fade again.
    turnStart_ = {};
    for (engine::ParticleSystem* smoke : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        smoke->emissionRate = 0;
    Invoke([this] { engine::Destroy(&gameObject()); }, FADE_TIME);
}

void SmokeBombAbility::SpawnLinger(EnemyScript* enemy, float scale) {
    if (!enemy) return;
    // It stays until the player's turn: its own component ends it.
    if (engine::GameObject* cloud = CoreGameUtilities::SpawnParticleSystemInCoreGame(
            BattleLink::Of(*this), std::string(LingerPath), enemy->EnemyViewCenter(), 0, {}, scale, scale,
            &enemy->transform()))
        cloud->AddComponent<NinjaSmokeBombLingerScript>();
}

// Returns the first counter found among the owner's abilities, or null if it has none, in which
// case the weak bomb does not wait.
NinjaCounterAbility* SmokeBombAbility::Counter() const {
    if (!Owner) return nullptr;
    for (const auto& [trigger, ability] : Owner->AllAbilities())
        if (auto* counter = dynamic_cast<NinjaCounterAbility*>(ability)) return counter;
    return nullptr;
}

::BoardPosition SmokeBombAbility::FarthestForwardCell(int minRow, int maxRow) const {
    StageScript* stage = Owner ? Owner->currentStage : nullptr;
    if (!stage) return Owner ? Owner->BoardPosition() : ::BoardPosition();
    // The lower bound is held at 0, so a ninja on row 1 with a reach of 3 searches from row 0 and
    // not from -2.
    std::vector<StageCell*> cells = stage->GetEmptyCells(GridObject::BlockingLayers(), std::max(0, minRow), maxRow, 0, -1);
    // With no empty cell the owner's own position is returned, and the jump that follows lands
    // where it began.
    if (cells.empty()) return Owner->BoardPosition();
    // Lowest row first; within it, a random cell.
    const int lowest = (*std::min_element(cells.begin(), cells.end(), [](StageCell* a, StageCell* b) {
                           return a->BoardPosition().Row() < b->BoardPosition().Row();
                       }))->BoardPosition().Row();
    // Empty cells on rows 2, 2 and 4 leave the two on row 2, and the draw below is between those.
    std::erase_if(cells, [lowest](StageCell* cell) { return cell->BoardPosition().Row() != lowest; });
    return cells[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(cells.size())))]->BoardPosition();
}

// The board position changes at once while the object moves only during JumpMid, so the target
// cell is claimed before the ninja is seen there. onLanded may be empty; otherwise it is also
// called when the owner or the ability is missing, because callers release their waits in it.
void SmokeBombAbility::Jump(::BoardPosition target, std::function<void()> onLanded) {
    if (!Owner) {
        if (onLanded) onLanded();
        return;
    }
    Owner->SetBoardPosition(target, false);
    AudioManager::PlayOneSound(SoundEnum::SpawnerJump);
    const engine::Handle<SmokeBombAbility> self(this);
    Owner->PlayAnimation("JumpStart", PlayType::PlayOnce, 0, -1, false, 1, OnceOnly([self, target, onLanded] {
        SmokeBombAbility* ability = self.Get();
        if (!ability || !ability->Owner) {
            if (onLanded) onLanded();
            return;
        }
        EnemyScript& owner = *ability->Owner;
        const engine::Vec2 cell = target.ToVector2(StageScript::Of(*ability));
        // The move lasts as long as the JumpMid animation, so the ninja arrives as that animation
        // ends.
        ZVTool::MoveTo(&owner.gameObject(), {cell.x, cell.y, 0}, owner.GetAnimationTime("JumpMid", 1),
                       engine::Ease::InOutCubic);
        owner.PlayAnimation("JumpMid", PlayType::PlayOnce, 0, -1, false, 1, [self, onLanded] {
            if (SmokeBombAbility* done = self.Get(); done && done->Owner)
                done->Owner->PlayAnimation("JumpEnd", PlayType::PlayOnce, 0, -1, false, 1, [self] {
                    if (SmokeBombAbility* landed = self.Get(); landed && landed->Owner)
                        landed->Owner->PlayDefaultAnimation();
                });
            // Called when JumpMid ends, outside the handle check, so nobody waits for JumpEnd and
            // a vanished ability does not hold the caller up.
            if (onLanded) onLanded();
        });
    }));
}

std::vector<AbilityDisplayInfo> SmokeBombAbility::GetAbilityDisplayInfos() const {
    // Shown as an amount of health and not as a fraction: 0.25 of 200 reads as 50, and as 0
    // without an owner.
    const float threshold = HealthThreshold * (Owner ? Owner->MaxHP() : 0);
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillMagicAbility",
        LocalizationModel::GetFormattedString(kInfoPrefix + GetClassName(), FormatSkillValueForDisplay(threshold, true)),
        false, float(Cooldown))};
}

namespace {

/// The volley at every hero of the medium and strong bombs: the ninja's own throw.
void VolleyAtEveryHero(EnemyScript* owner) {
    // An owner of another enemy kind throws nothing, and the rest of the bomb goes on.
    if (auto* ninja = dynamic_cast<NinjaEnemyScript*>(owner)) ninja->AttackAllHeroes();
}

}  // namespace

// isTriggering stays set from here until the landing, so further hits cannot start a second jump.
// The effect is created before the routine starts and does not wait for the jump.
void SmokeBombWeakAbility::TriggerIntangibility() {
    if (isTriggering || !Owner || Owner->StatusEffects().IsIntangible()) return;
    isTriggering = true;
    CreateIntangibility(Owner);
    StartRoutine(WeakRoutine());
}

engine::Routine SmokeBombWeakAbility::WeakRoutine() {
    co_await engine::WaitSeconds(DAMAGE_WAIT_DURATION);
    // The owner may have died during the pause. Nothing has been announced and no wait taken yet,
    // so clearing the flag is enough.
    if (!Owner || Owner->IsDead) {
        isTriggering = false;
        co_return;
    }
    CallActivateDelegate();
    jumpComplete = Owner->Wait();
    SpawnLinger(Owner);
    // The counter's throw ends first.
    while (NinjaCounterAbility* counter = Counter()) {
        if (!counter->IsThrowing) break;
        co_await engine::WaitSeconds(0.05f);
    }
    // From this point an early exit also has to release the wait and report completion, because
    // the activation was announced above.
    if (!Owner || Owner->IsDead) {
        isTriggering = false;
        WaitTable::Release(jumpComplete);
        CallCompleteDelegate();
        co_return;
    }
    const int row = Owner->BoardPosition().Row();
    // The search stops at the ninja's own row, so this jump does not go backwards: from row 5 with
    // a Range of 3, rows 2 to 5 are considered.
    const ::BoardPosition target = FarthestForwardCell(row - Range, row);
    const engine::Handle<SmokeBombWeakAbility> self(this);
    Jump(target, [self] {
        SmokeBombWeakAbility* ability = self.Get();
        if (!ability) return;
        ability->isTriggering = false;
        WaitTable::Release(ability->jumpComplete);
        ability->CallCompleteDelegate();
    });
}

// The steps are chained through callbacks: volley, ThrowStart, smoke cloud, ThrowEnd, a pause and
// then JumpForward. Any link that finds the ability or its owner gone ends the chain there.
void SmokeBombMediumAbility::TriggerIntangibility() {
    if (!Owner) return;
    VolleyAtEveryHero(Owner);
    const engine::Handle<SmokeBombMediumAbility> self(this);
    Owner->PlayAnimation("ThrowStart", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self] {
        SmokeBombMediumAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        ability->SpawnLinger(ability->Owner);
        ability->Owner->PlayAnimation("ThrowEnd", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self] {
            SmokeBombMediumAbility* thrower = self.Get();
            if (!thrower || !thrower->Owner) return;
            thrower->Owner->PlayDefaultAnimation();
            thrower->Invoke([self] {
                if (SmokeBombMediumAbility* jumper = self.Get()) jumper->JumpForward();
            }, DAMAGE_WAIT_DURATION);
        }));
    }));
    // Runs as soon as the throw animation has been started, not after it, so the effect does not
    // wait for the jump.
    CreateIntangibility(Owner);
}

void SmokeBombMediumAbility::JumpForward() {
    if (!Owner) return;
    CallActivateDelegate();
    WaitTable::Release(attackComplete);
    attackComplete = Owner->Wait();
    const int rows = Owner->currentStage ? Owner->currentStage->Rows : 0;
    const engine::Handle<SmokeBombMediumAbility> self(this);
    // The whole board is searched, unlike the weak bomb's limited reach. If the cells below are
    // all taken, the ninja can land on a row above its own.
    Jump(FarthestForwardCell(0, rows - 1), [self] {
        if (SmokeBombMediumAbility* ability = self.Get()) WaitTable::Release(ability->attackComplete);
    });
}

// Covers the ninja and the enemies within Range of it, and stays in place instead of jumping.
void SmokeBombStrongAbility::TriggerIntangibility() {
    if (!Owner) return;
    VolleyAtEveryHero(Owner);
    std::vector<EnemyScript*> area;
    for (ITarget* target : Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, Range, Range, TargetGroup::Enemies, nullptr, {.includeSelf = true}))
        if (EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr)) area.push_back(enemy);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     std::string(BurstPath), Owner->EnemyViewCenter(), 2, {}, 1, 1,
                                                     &Owner->transform());
    std::vector<EnemyScript*> smoked;
    for (EnemyScript* enemy : area) {
        // A wide enemy can be found through several of its cells; keeping it once gives it one
        // cloud and one effect.
        if (std::find(smoked.begin(), smoked.end(), enemy) != smoked.end()) continue;
        smoked.push_back(enemy);
        // Scaled by the shorter side, so an enemy 2 wide and 3 high gets a cloud of scale 2.
        SpawnLinger(enemy, float(std::min(enemy->Width(), enemy->Height())));
    }
    // An attack in progress, which the volley may have begun, keeps its own animation.
    if (!Owner->IsAttacking) {
        const engine::Handle<SmokeBombStrongAbility> self(this);
        Owner->PlayAnimation("ThrowEnd", PlayType::PlayOnce, 0, -1, true, 1, [self] {
            if (SmokeBombStrongAbility* ability = self.Get(); ability && ability->Owner)
                ability->Owner->PlayDefaultAnimation();
        });
    }
    // Once per enemy: an enemy covering several cells of the area is still smoked once.
    for (EnemyScript* enemy : smoked) CreateIntangibility(enemy);
}
