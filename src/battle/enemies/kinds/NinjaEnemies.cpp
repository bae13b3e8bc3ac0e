/*
 * Drives ninja enemies and their boss by tying board events (spawn, turn start and end, damage,
 * movement) to the abilities each one creates. An ordinary ninja records its HP at the edges of a
 * turn and compares against that record after every hit, which is how the smoke bomb gets thrown.
 * The boss keeps a mark (hero and position) apart from the marker object that shows it, so a mark
 * can exist with nothing on screen. A mark has to be chosen before a marker can be placed. Wait
 * handles are held while a thrown weapon or a leap is still under way, and must be released when
 * it ends.
 */
#include "src/battle/enemies/kinds/NinjaEnemies.h"

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/abilities/NinjaAbilities.h"
#include "src/battle/abilities/NinjaBossAbilities.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

// NinjaEnemyScript is abstract (its smoke bomb and counter projectile are pure virtual), so only
// the concrete kinds are registered.
void RegisterNinjaKinds() {
    EnemyScript::RegisterClass<NinjaWeakEnemyScript>();
    EnemyScript::RegisterClass<NinjaMediumEnemyScript>();
    EnemyScript::RegisterClass<NinjaStrongEnemyScript>();
    EnemyScript::RegisterClass<NinjaBossEnemyScript>();
}

namespace {

using T = EnemyAbilityTrigger;
using PlayType = EnemyScript::PlayType;
// Passed as the lifetime of the boss's smoke and target marker. The marker therefore stays until
// UpdateHeroTargeting or DestroyTargetingPS removes it.
constexpr float kNeverDestroyed = 0;

}  // namespace

// ---- ninjas -----------------------------------------------------------------------------------

const EnumTable& NinjaEnemyScript::AnimationEnumType() const { return EnumTableOf<NinjaEnemyAnim>(); }

void NinjaEnemyScript::CreateAllAbilities() {
    ninjaAttackAbility = CreateAbility<NinjaAttackAbility>(T::OnAction);
    ninjaCounterAbility = CreateAbility<NinjaCounterAbility>(T::OnHit);
    smokeBombAbility = CreateSmokeBomb();
    // The same prefab serves two throws: the counter itself and the volley in AttackHero, which
    // reads it back from the counter ability.
    ninjaCounterAbility->SetProjectilePrefab(std::string(CounterProjectile()));
}

// The bombs are created with T::None because CheckShadowAbility starts them directly after a hit.
SmokeBombAbility* NinjaWeakEnemyScript::CreateSmokeBomb() { return CreateAbility<SmokeBombWeakAbility>(T::None); }
SmokeBombAbility* NinjaMediumEnemyScript::CreateSmokeBomb() { return CreateAbility<SmokeBombMediumAbility>(T::None); }
SmokeBombAbility* NinjaStrongEnemyScript::CreateSmokeBomb() { return CreateAbility<SmokeBombStrongAbility>(T::None); }

void NinjaEnemyScript::OnSpawn() {
    // The baseline is taken before the base call, so HP lost during that call already counts
    // toward the new window.
    ResetTurnVariables();
    EnemyScript::OnSpawn();
}

void NinjaEnemyScript::OnTurnStart() {
    ResetTurnVariables();
    EnemyScript::OnTurnStart();
}

void NinjaEnemyScript::OnTurnEnd() {
    ResetTurnVariables();
    EnemyScript::OnTurnEnd();
}

void NinjaEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, BoardPosition().Row() == 0, "IdleToAttackReady", "AttackReady");
}

void NinjaStrongEnemyScript::PlayDefaultAnimation() {
    if (!IsAttacking) NinjaEnemyScript::PlayDefaultAnimation();
}

// AttackHero uses this value too, so the volley deals the same damage that the ninja displays.
float NinjaEnemyScript::GetDisplayDamage() const {
    return ninjaAttackAbility ? ninjaAttackAbility->GetCurrentDamage() : CurrentDamage();
}

bool NinjaEnemyScript::IsThrowing() const { return ninjaCounterAbility && ninjaCounterAbility->IsThrowing; }

TargetHitInfo NinjaEnemyScript::Damage(const DamageRequest& request) {
    // The request is const, so the ninja's rules are applied to a copy and the caller's flags stay
    // as they were.
    DamageRequest own = request;
    own.playHitAnimation = request.playHitAnimation && !IsThrowing();
    own.showBlockedDamage = true;
    own.ignoreShield = false;
    own.ignoreEvasion = false;
    const TargetHitInfo hit = EnemyScript::Damage(own);
    // Has to follow the base call, since the check compares the HP left after this hit with the
    // start of the window.
    CheckShadowAbility();
    return hit;
}

void NinjaEnemyScript::CheckShadowAbility() {
    // Losses add up over the window. With 100 HP at its start, hits of 30 and 25 are checked as
    // (100, 70) and then (100, 45), not as two separate losses.
    if (smokeBombAbility && smokeBombAbility->ShouldTrigger(currentHPTurnStart, CurrentHP()))
        smokeBombAbility->TriggerIntangibility();
}

void NinjaEnemyScript::AttackAllHeroes() {
    const CoreGameController* battle = BattleLink::Of(*this);
    // AttackHero uses the counter ability without testing it, so this check is its precondition.
    if (!battle || !ninjaCounterAbility) return;
    for (HeroScript* hero : battle->AllHeroes()) {
        if (!hero || hero->IsDead()) continue;
        // The redirect may return something other than the hero asked for. Targets that are no
        // hero, or a fallen one, are skipped, and a hero who draws the throws of others is struck
        // once for each.
        ITarget* target = Targeting::TryChangeTargetFromEnemyAbility(hero, ninjaCounterAbility->Source);
        if (auto* struck = dynamic_cast<HeroScript*>(target); struck && !struck->IsDead()) AttackHero(struck);
    }
}

void NinjaEnemyScript::AttackHero(HeroScript* target) {
    AudioManager::PlayOneSound(SoundEnum::EnemySkillFireArrow);
    engine::GameObject* thrown = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this),
        ninjaCounterAbility->ProjectilePrefab, EnemyViewCenter() + ZVConst::ParticleSystemZOffset);
    auto* weapon = thrown ? thrown->GetComponent<EnemyAttackScript>() : nullptr;
    // Read once at the throw, so a later change in the ninja's damage does not alter a weapon
    // already in flight.
    const float damage = GetDisplayDamage();
    if (!weapon) {
        // Without a weapon to show, the throw lands at once.
        if (thrown) engine::Destroy(thrown);
        target->Damage({.amount = damage, .source = std::make_shared<EnemyAbilitySource>(smokeBombAbility), .playSound = true});
        return;
    }
    // The callback owns a copy of the handle, so the wait outlives this method and ends when the
    // weapon reports its hit. The damage is credited to the smoke bomb ability, not to the counter
    // that lent the weapon.
    CoreGameController::WaitHandle landed = Wait();
    weapon->Init(smokeBombAbility, damage, [landed](const TargetHitInfo&) {
        if (landed) landed();
    });
    weapon->Activate(target, 0);
}

// ---- ninja boss -------------------------------------------------------------------------------

const EnumTable& NinjaBossEnemyScript::AnimationEnumType() const { return EnumTableOf<NinjaBossEnemyAnim>(); }

// Only the entrance is not kept in a field. The move ability is started by OnMove, and the damaged
// ability is reached through CheckEnrage and the pre-hit handler.
void NinjaBossEnemyScript::CreateAllAbilities() {
    CreateAbility<NinjaBossEnterAbility>(T::OnSpawn);
    actionAbility = CreateAbility<NinjaBossActionAbility>(T::OnAction);
    moveAbility = CreateAbility<NinjaBossMoveAbility>(T::None2);
    postMoveAbility = CreateAbility<NinjaBossPostMoveAbility>(T::OnPostMove);
    damagedAbility = CreateAbility<NinjaBossDamagedAbility>(T::None);
}

void NinjaBossEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                ::BoardPosition position, const engine::Dictionary* parameters) {
    // The subscriptions below skip null abilities, so CreateAllAbilities must have run by the time
    // this call returns.
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The entrance is the enter ability's drop.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    // Each subscription captures the boss itself, so it is kept in handlers_ and dropped in
    // OnDestroy.
    handlers_.push_back(EnemyPreHitDelegate.Subscribe(
        [this](EnemyScript*, TargetHitInfo& hit, const SourcePtr& source) { OnPreHit(hit, source); }));
    if (damagedAbility)
        handlers_.push_back(damagedAbility->OnAbilityActivated.Subscribe([this](EnemyAbility*) { EnragedHandler(); }));
    if (actionAbility) {
        handlers_.push_back(actionAbility->OnAbilityActivated.Subscribe(
            [this](EnemyAbility* ability) { OnActionActivatedHandler(ability); }));
        handlers_.push_back(actionAbility->OnAbilityComplete.Subscribe([this](EnemyAbility*) { DestroyTargetingPS(); }));
        // Readiness can change in the middle of a turn; this shows the marker at once instead of
        // at the next turn end.
        handlers_.push_back(actionAbility->OnAbilityCooldownChanged.Subscribe([this](EnemyAbility*) {
            if (WillAttack()) ActivateTargetingPS();
        }));
    }
    if (moveAbility)
        handlers_.push_back(moveAbility->OnAbilityComplete.Subscribe([this](EnemyAbility*) { OnMoveAbilityComplete(); }));
    // The lingering smoke: a child of the boss, it goes with it.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
        std::string(entranceResource), EnemyViewCenter() - ZVConst::ParticleSystemZOffset, kNeverDestroyed, {},
        float(Width()), float(Height()), &transform());
}

void NinjaBossEnemyScript::OnDestroy() {
    // While the game quits, no marker removal is scheduled and the base teardown is skipped as
    // well.
    if (GameSpine::isGameQuitting()) return;
    DestroyTargetingPS();
    handlers_.clear();
    BossEnemyScript::OnDestroy();
}

void NinjaBossEnemyScript::OnGameStart() {
    UpdateHeroTargeting();
    BossEnemyScript::OnGameStart();
}

void NinjaBossEnemyScript::OnTurnStart() {
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnStart();
}

void NinjaBossEnemyScript::OnTurnEnd() {
    // The mark comes first because ActivateTargetingPS places the marker from AttackHero and
    // AttackPosition.
    UpdateHeroTargeting();
    CheckEnrage(damagedAbility);
    if (WillAttack()) ActivateTargetingPS();
    BossEnemyScript::OnTurnEnd();
}

bool NinjaBossEnemyScript::WillAttack() const { return CanUseAbilities() && actionAbility && actionAbility->CanAttack(); }

void NinjaBossEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, WillAttack(), "IdleToAttackReady", "AttackReady");
}

float NinjaBossEnemyScript::GetDisplayDamage() const {
    return actionAbility ? actionAbility->GetCurrentDamage() : CurrentDamage();
}

void NinjaBossEnemyScript::OnMove() {
    // Set even when the boss is stunned or immobile; in that case no wait is taken and IsMoving is
    // not touched.
    IsMovementPhase = true;
    if (StatusEffects().IsStunned() || StatusEffects().IsImmobile()) return;
    IsMoving = true;
    // Lets go of a handle left from an earlier move before it is overwritten, so the boss holds
    // one move wait at a time.
    WaitTable::Release(wait);
    wait = Wait();
    // The next scheduler step; it goes with the boss.
    Invoke([this] {
        // Without a move ability the move completes right here; otherwise IsMoving and the wait
        // would stay set.
        if (moveAbility)
            moveAbility->Activate();
        else
            OnMoveAbilityComplete();
    }, 0);
}

void NinjaBossEnemyScript::OnMoveAbilityComplete() {
    IsMoving = false;
    WaitTable::Release(wait);
}

void NinjaBossEnemyScript::OnPreHit(TargetHitInfo& hitInfo, const SourcePtr& source) {
    // Critical ball hits x "CritDamageMult".
    if (damagedAbility) damagedAbility->ScaleHit(hitInfo, source.get());
}

void NinjaBossEnemyScript::EnragedHandler() {
    PlayAnimation("IdleToAttackReady", PlayType::PlayOnce);
    QueueAnimation("AttackReady", PlayType::Loop);
    SetEnraged("", actionAbility, damagedAbility, {});
    // The roar pose loops for ENRAGE_ROAR_DURATION before the closing animation starts. Its
    // callback holds a handle, not a raw pointer, so it does nothing once the boss is gone.
    Invoke([this] {
        PlayAnimation("WalkEndAttack", PlayType::PlayOnce, 0, -1, true, 1, [self = engine::Handle<EnemyScript>(this)] {
            if (EnemyScript* boss = self.Get()) boss->PlayDefaultAnimation();
        });
    }, ENRAGE_ROAR_DURATION);
}

// AttackHero may still refer to a hero who has died, so code that needs a standing hero should ask
// here instead of reading the field.
HeroScript* NinjaBossEnemyScript::MarkedHero() const {
    HeroScript* hero = AttackHero.Get();
    return hero && !hero->IsDead() ? hero : nullptr;
}

void NinjaBossEnemyScript::UpdateHeroTargeting() {
    const bool shown = IsTargetingShown();
    // A visible marker pins the mark even if another hero is now closer. With no marker shown, the
    // mark is chosen afresh on every call.
    if (shown && MarkedHero()) {
        ZVDebug::Log("Targeting already active, not updating", this);
        return;
    }
    const engine::Vec3 centre = EnemyViewCenter();
    const std::vector<HeroScript*> living = Targeting::GetClosestHeroes(BattleLink::Of(*this), {centre.x, centre.y});
    // With nobody alive, the old mark and any marker are left in place, and MarkedHero returns
    // null for a fallen hero.
    if (living.empty()) return;
    // A marker over a fallen hero moves to the new mark.
    if (shown) {
        // Destroyed at once, without the delayed shrink, and the handle is cleared so that
        // ActivateTargetingPS below sees no marker and places a new one.
        if (engine::GameObject* marker = targetingPS.Get()) engine::Destroy(marker);
        targetingPS = nullptr;
    }
    AttackHero = living.front();
    // A snapshot: the marker is placed from this position and does not follow the hero afterwards.
    AttackPosition = living.front()->transform().Position();
    if (shown) ActivateTargetingPS();
}

void NinjaBossEnemyScript::ActivateTargetingPS() {
    // Turn end and a cooldown change can both ask for the marker; the first call places it and
    // later ones return here.
    if (IsTargetingShown() || !AttackHero.Get()) return;
    // With a mark at (2, 1, 0), the offset puts the marker at (2, 0.7, 8).
    engine::GameObject* marker = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
        std::string(TARGET_PS), AttackPosition + positionOffset, kNeverDestroyed, {}, MARKER_START_SCALE,
        MARKER_START_SCALE);
    if (!marker) return;
    targetingPS = marker;
    // Grows from scale 0.1 to 1.5 in 0.2 s.
    ZVTool::ScaleTo(marker, {MARKER_FULL_SCALE, MARKER_FULL_SCALE, MARKER_FULL_SCALE}, MARKER_GROW_TIME);
}

void NinjaBossEnemyScript::DestroyTargetingPS() {
    engine::GameObject* marker = targetingPS.Get();
    if (!marker) return;
    // Cleared before the removal starts, so IsTargetingShown is false immediately and a new marker
    // may appear while the old one shrinks.
    targetingPS = nullptr;
    const engine::Handle<engine::GameObject> held(marker);
    // The marker waits 0.3 s, shrinks to 0.5 over 0.1 s and is then destroyed, about 0.4 s after
    // the call. The callbacks hold only the marker's handle, so they do not depend on the boss,
    // which may be in OnDestroy when this runs.
    ZVTool::ScheduleCallback(MARKER_REMOVE_DELAY, [held] {
        engine::GameObject* shrinking = held.Get();
        if (!shrinking) return;
        ZVTool::ScaleTo(shrinking, {MARKER_SHRUNK_SCALE, MARKER_SHRUNK_SCALE, MARKER_SHRUNK_SCALE}, MARKER_SHRINK_TIME,
                        engine::Ease::Linear, {}, [held] {
                            if (engine::GameObject* gone = held.Get()) engine::Destroy(gone);
                        });
    }, marker);
}
