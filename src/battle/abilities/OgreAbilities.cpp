/*
 * Runs the two ogre kinds' turns as chains of callbacks: an animation, tween or timer ends and its
 * callback starts the next step. Boss attacks take a wait handle, pick a target after a stagger,
 * play a two-part strike and end in a shared finish that releases the wait, clears the target and
 * turns hit animations back on. The hop follows the same wait-and-finish pattern without a target.
 * Callbacks hold weak handles and look the ability up again at each step, since boss, ability or
 * hero may go between steps. The thrown ogre's flight is a separate frame-by-frame routine.
 */
#include "src/battle/abilities/OgreAbilities.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/BossDropEntrance.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/enemies/kinds/OgreEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/model/ServerVarsModel.h"

// OgreBossAttack is left out because it is just the shared base of the missile and the smash.
void RegisterOgreAbilityClasses() {
    EnemyAbility::RegisterClass<OgreAngryAttackAbility>();
    EnemyAbility::RegisterClass<OgreAngryEnterAbility>();
    EnemyAbility::RegisterClass<OgreBossEnterAbility>();
    EnemyAbility::RegisterClass<OgreBossPreActionAbility>();
    EnemyAbility::RegisterClass<OgreBossActionAbility>();
    EnemyAbility::RegisterClass<OgreBossMoveAbility>();
}

namespace {

const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";
using PlayType = EnemyScript::PlayType;
using AbilityCallbacks::OnceOnly;
constexpr float kShakeSpeed = 1.5f;
constexpr float kEarlyShakeMult = 0.85f;
constexpr float kShakeLead = 0.3f;
// The two missile values are fractions of the boss's width and height, so the launch point scales
// with the boss; the two strike values further down are fixed distances added to the target's
// position.
constexpr float kMissileForward = 0.55f;
constexpr float kMissileRaise = 0.1f;
constexpr float kImpactPitchLow = 0.98f;
constexpr float kImpactPitchHigh = 1.02f;
constexpr float kStrikeRaise = 1.25f;
constexpr float kStrikeDepth = 1;

/// The crash of a landing: `WalkStart` at 1.5x, 0.85 of it, plus 0.3 s.
float LandingDelay(const EnemyScript& boss) {
    // If "WalkStart" lasts 1 s at this speed, the crash comes after 1 x 0.85 + 0.3 = 1.15 s. The
    // lead alone keeps the result at 0.3 s or more.
    return boss.GetAnimationTime("WalkStart", kShakeSpeed) * kEarlyShakeMult + kShakeLead;
}

/// The crash and the shake `delay` seconds from now, dropped with `with`.
void CrashAfter(float delay, const engine::Object* with) {
    ZVTool::ScheduleCallback(delay, [] {
        AudioManager::PlayOneSound(SoundEnum::BossEnters);
        MainCameraScript::ShakeMain(1);
    }, with);
}

// Shared by missile and smash so that both ignore evasion; a change here alters both attacks.
DamageRequest StrikeRequest(float amount, const std::shared_ptr<EnemyAbilitySource>& source) {
    return {.amount = amount, .source = source, .playSound = true, .ignoreEvasion = true};
}

}  // namespace

// ---- the thrown ogre --------------------------------------------------------------------------

engine::Vec3 OgreSpawnProjectile::PointAt(engine::Vec3 startPosition, engine::Vec3 endPosition, float progress) {
    // The z of both arguments is dropped, so the whole flight stays in one plane whatever depth
    // the caller passes.
    const engine::Vec3 p0{startPosition.x, startPosition.y, Z_POS};
    const engine::Vec3 p3{endPosition.x, endPosition.y, Z_POS};
    // A cubic curve is pulled toward its two inner points without touching them. With both ends at
    // height 0 and the inner points at 4, the middle of the flight is at (0 + 3 x 4 + 3 x 4 + 0) /
    // 8 = 3.
    const std::array<engine::Vec3, 4> points{p0, p0 + engine::Vec3{0, MAGNITUDE, 0}, p3 + engine::Vec3{0, MAGNITUDE, 0},
                                             p3};
    return ZVTool::GetPointAlongBezierCurve(progress, points);
}

void OgreSpawnProjectile::Fire(engine::Vec3 startPosition, engine::Vec3 endPosition, std::function<void()> onComplete) {
    StartRoutine(FireProjectile(startPosition, endPosition, std::move(onComplete)));
}

// The arguments are taken by value because the routine is suspended between frames and outlives
// the call that started it.
engine::Routine OgreSpawnProjectile::FireProjectile(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                                    std::function<void()> onComplete) {
    float elapsed = 0;
    float progress = 0;
    // The check opens each frame: the frame that reaches the end still shows the landing spot.
    while (progress < 1) {
        elapsed += engine::Time::Current().DeltaTime();
        progress = elapsed / TRAVEL_TIME;
        // Progress can overshoot on the last step: with frames of 0.4 s it runs 0.4, 0.8, 1.2, and
        // the clamp puts the ogre exactly on the end point instead of past it.
        transform().SetPosition(PointAt(startPosition, endPosition, std::min(progress, 1.0f)));
        co_await engine::WaitFrames(1);
    }
    // Called before the destroy, so the callback still finds the projectile's object in place.
    if (onComplete) onComplete();
    engine::Destroy(&gameObject());
}

// ---- angry ogre -------------------------------------------------------------------------------

void OgreAngryAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    AnimationSpeed = ANIMATION_SPEED;
}

void OgreAngryAttackAbility::Activate() {
    // Turned off before the base runs: should the base complete within this call, Complete has the
    // last word and the flag does not stay off.
    if (Owner) Owner->AllowHitAnimation = false;
    MeleeAttackAbility::Activate();
}

void OgreAngryAttackAbility::Complete() {
    if (Owner) Owner->AllowHitAnimation = true;
    MeleeAttackAbility::Complete();
}

void OgreAngryAttackAbility::PlayAttackAnimation(Action onHit, Action onComplete) {
    if (!Owner) {
        // Without an owner there is nothing to animate; the completion still runs so the caller's
        // chain goes on, but the hit is skipped.
        if (onComplete) onComplete();
        return;
    }
    // The wait handle sits in a shared pointer because the callbacks are copied; all copies must
    // release the same wait.
    auto held = std::make_shared<CoreGameController::WaitHandle>(Owner->Wait());
    const engine::Handle<EnemyScript> owner(Owner);
    // The one way out of the strike, reached from the normal end and from the early exit. The wait
    // is released before the completion runs, so whatever follows does not find this strike's wait
    // still held.
    auto finish = OnceOnly([owner, held, onComplete] {
        if (EnemyScript* ogre = owner.Get()) ogre->PlayDefaultAnimation();
        WaitTable::Release(*held);
        if (onComplete) onComplete();
    });
    Owner->PlayAnimation("AttackStart", PlayType::PlayOnce, 0, -1, true, ANIMATION_SPEED, OnceOnly([owner, onHit, finish] {
        EnemyScript* ogre = owner.Get();
        // An ogre lost during the first half deals no hit, yet the wait is still released through
        // `finish`.
        if (!ogre || ogre->IsDestroyRequested()) {
            finish();
            return;
        }
        // The second half starts before the hit is dealt, so consequences of the hit cannot delay
        // or prevent its start.
        ogre->PlayAnimation("AttackEnd", PlayType::PlayOnce, 0, -1, true, ANIMATION_SPEED, finish);
        if (onHit) onHit();
    }));
}

void OgreAngryEnterAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // Read before the base so the enraged effect gets the design's own values.
    damageReductionMult = parameters ? ZVTool::GetValueOrDefault("DamageReductionMult", *parameters, 0.0f) : 0;
    damageMult = parameters ? ZVTool::GetValueOrDefault("DamageMult", *parameters, 0.0f) : 0;
    // Copied into a shared dictionary because the timer fires after this call has returned, when
    // `parameters` may no longer exist.
    auto effectParams = std::make_shared<engine::Dictionary>(
        engine::Dictionary{{"DamageReductionMult", damageReductionMult}, {"DamageMult", damageMult}});
    const engine::Handle<OgreAngryEnterAbility> self(this);
    if (owner)
        ZVTool::ScheduleCallback(ENRAGE_DELAY, [self, effectParams] {
            // `Owner` is read when the timer fires, not when it is set, which is why scheduling
            // ahead of the base's Init works.
            OgreAngryEnterAbility* ability = self.Get();
            if (!ability || !ability->Owner) return;
            Effect::CreateEffect<EnragedOldEffect>({.target = ability->Owner,
                                                    .source = std::make_shared<EnemyAbilitySource>(ability),
                                                    .removeOnSourceKilled = true,
                                                    .parameters = effectParams});
        }, &owner->gameObject());
    EnemyAttackAbility::Init(owner, parameters);
}

// ---- ogre boss: the shared strike -------------------------------------------------------------

void OgreBossAttack::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    bossOwner = dynamic_cast<OgreBossEnemyScript*>(owner);
    AnimationSpeed = ANIMATION_SPEED;
}

ITarget* OgreBossAttack::PickTarget() {
    // The raw pointer says whom to hit, and the handle beside it says whether that object still
    // exists. The two must be set and cleared together. With no hero found both end up empty.
    target = Owner ? Targeting::GetRandomClosestHero(BattleLink::Of(*this), Owner->EnemyViewCenter(), Source) : nullptr;
    targetLife = dynamic_cast<engine::Object*>(target);
    return target;
}

// The order matters: the handle is checked before IsFallenHero gets the raw pointer, which may
// dangle once the hero's object is destroyed.
bool OgreBossAttack::TargetStands() const { return target && targetLife.Get() && !IsFallenHero(target); }

// Every ending that has taken the wait should come through here rather than call Complete
// directly, or the wait stays held. The target is cleared before Complete so nothing that Complete
// sets off sees the old one.
void OgreBossAttack::Finish() {
    WaitTable::Release(wait);
    target = nullptr;
    targetLife = nullptr;
    Complete();
    if (Owner) Owner->AllowHitAnimation = true;
}

void OgreBossAttack::PlayAttackAnimation(Action onHit, Action onComplete) {
    // No wait is taken here, unlike in the angry ogre's strike: the activation already holds one
    // until Finish.
    if (!Owner || !TargetStands()) {
        if (onComplete) onComplete();
        return;
    }
    const engine::Handle<OgreBossAttack> self(this);
    auto complete = OnceOnly(std::move(onComplete));
    Owner->PlayAnimation("AttackStart", PlayType::PlayOnce, 0, -1, true, ANIMATION_SPEED, OnceOnly([self, onHit, complete] {
        OgreBossAttack* ability = self.Get();
        // Checked again because the hero may fall during the first half. The strike then ends
        // early, with neither "AttackEnd" nor the hit.
        if (!ability || !ability->Owner || !ability->TargetStands()) {
            complete();
            return;
        }
        ability->Owner->PlayAnimation("AttackEnd", PlayType::PlayOnce, 0, -1, true, ANIMATION_SPEED,
                                      [self, complete] {
                                          if (OgreBossAttack* done = self.Get(); done && done->Owner)
                                              done->Owner->PlayDefaultAnimation();
                                          complete();
                                      });
        if (onHit) onHit();
    }));
}

// ---- frost missile ----------------------------------------------------------------------------

void OgreBossPreActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    OgreBossAttack::Init(owner, parameters);
    // Each key falls back to the field's present value, so without "StatusEffect" the type stays
    // None and a hit deals damage with no status.
    statusEffectType = GetValueOrDefault("StatusEffect", statusEffectType);
    statusDuration = GetValueOrDefault("Duration", statusDuration);
    damageTakenMultAdd = GetValueOrDefault("DamageTakenMultAdd", damageTakenMultAdd);
    IsRangedAttack = true;
}

void OgreBossPreActionAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // Lets go of a wait left from an earlier activation before the handle is overwritten.
    WaitTable::Release(wait);
    wait = Owner->Wait();
    const engine::Handle<OgreBossPreActionAbility> self(this);
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self] {
        OgreBossPreActionAbility* ability = self.Get();
        if (!ability) return;
        // The target is chosen after the stagger, so a hero who falls during that delay is not
        // picked. With none left the turn ends through Finish, because the wait is already held.
        if (!ability->Owner || !ability->PickTarget()) {
            ability->Finish();
            return;
        }
        ability->Owner->AllowHitAnimation = false;
        AudioManager::PlayOneSound(SoundEnum::MagicCasterProjectileFire);
        // Finish follows the end of the boss's animation, not the missile's arrival, so the turn
        // can be over while the missile is still in the air.
        ability->PlayAttackAnimation(ability->GetOnHitAction(), [self] {
            if (OgreBossPreActionAbility* done = self.Get()) done->Finish();
        });
    });
}

EnemyAttackAbility::Action OgreBossPreActionAbility::GetOnHitAction() {
    const engine::Handle<OgreBossPreActionAbility> self(this);
    return [self] {
        OgreBossPreActionAbility* ability = self.Get();
        if (!ability || !ability->Owner || !ability->TargetStands()) return;
        AudioManager::PlayOneSound(SoundEnum::MagicCasterProjectileImpact);
        EnemyScript& boss = *ability->Owner;
        // Fixed at launch: changes to the boss's damage during the flight do not affect this
        // missile.
        const float damage = ability->GetCurrentDamage();
        const engine::Vec3 centre = boss.EnemyViewCenter();
        // For a boss 2 wide and 2 high the missile starts 2 x 0.55 = 1.1 to the right of its
        // centre and 2 x 0.1 = 0.2 above it.
        const engine::Vec3 start{centre.x + float(boss.Width()) * kMissileForward,
                                 centre.y + float(boss.Height()) * kMissileRaise,
                                 centre.z + ZVConst::ParticleSystemZOffset.z};
        const engine::Vec3 end = CoreGameUtilities::GetTargetCenterPosition(ability->target) + ZVConst::ParticleSystemZOffset;
        engine::GameObject* missile =
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability), std::string(MissileTemplate), start, MISSILE_LIFETIME);
        // Copied out of the ability because Finish clears `target` and `targetLife`, possibly
        // before the missile lands. The landing works from these copies and does not need the
        // ability to exist.
        ITarget* aimed = ability->target;
        const engine::Handle<engine::Object> aimedLife = ability->targetLife;
        const auto source = std::make_shared<EnemyAbilitySource>(ability);
        const ::EffectType status = ability->statusEffectType;
        const int duration = ability->statusDuration;
        const float amount = ability->damageTakenMultAdd;
        const engine::Handle<CoreGameController> battle(BattleLink::Of(*ability));
        auto land = [aimed, aimedLife, source, damage, status, duration, amount, end, battle] {
            // The explosion and its sound play at the point aimed at on launch, even if the hero
            // has fallen since; just the damage and the status are dropped in that case.
            CoreGameUtilities::SpawnParticleSystemInCoreGame(battle.Get(), std::string(ExplosionTemplate), end,
                                                             EXPLOSION_LIFETIME);
            AudioManager::PlaySoundWithDifferentPitch(
                SoundEnum::ActiveSkillSoulFlareImpact,
                engine::Engine::Current().cosmeticRandom().Range(kImpactPitchLow, kImpactPitchHigh));
            if (!aimedLife.Get() || IsFallenHero(aimed)) return;
            const TargetHitInfo hit = aimed->Damage(StrikeRequest(damage, source));
            // A strike that does not connect leaves no status, and neither does an ability
            // configured without one.
            if (hit.DidHit() && status != ::EffectType::None)
                CoreGameUtilities::AddStatusEffectToTarget(
                    aimed, source, duration, status, {},
                    std::make_shared<engine::Dictionary>(engine::Dictionary{{"Amount", amount}}));
        };
        // If the missile's effect could not be created, the hit lands at once, so a missing visual
        // does not cost the attack its damage.
        if (!missile) {
            land();
            return;
        }
        SkillUtils::EnemyFireAtHero(start, end, land, "", missile, 0, 0, EnemyArrowProjectile::TRAVEL_TIME_MULT);
    };
}

std::vector<AbilityDisplayInfo> OgreBossPreActionAbility::GetAbilityDisplayInfos() const {
    // The same damage figure feeds both entries: a short number, and a sentence whose text key is
    // the prefix, the class name and "1".
    const float damage = GetCurrentDamage();
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack", ZVTool::GetShortStringEnemyDamage(damage), true, 0),
            AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack",
                                     LocalizationModel::GetFormattedString(kInfoPrefix + GetClassName() + "1",
                                                                           FormatSkillValueForDisplay(damage, true)),
                                     false, float(Cooldown))};
}

// ---- smash ------------------------------------------------------------------------------------

float OgreBossActionAbility::ScreenShakeDelay() {
    // The first result is kept for the ability's lifetime, so later changes to the animation's
    // length are not picked up, and a first call without an owner fixes the default.
    if (!screenShakeDelay) screenShakeDelay = Owner ? LandingDelay(*Owner) : DEFAULT_SHAKE_DELAY;
    return *screenShakeDelay;
}

void OgreBossActionAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    WaitTable::Release(wait);
    wait = Owner->Wait();
    Owner->AllowHitAnimation = false;
    const float shakeDelay = ScreenShakeDelay();
    const StageScript* stage = Owner->currentStage;
    const StageCell* cell = stage ? stage->GetCell(Owner->BoardPosition()) : nullptr;
    // Home is the anchor cell's position, so the boss returns to its cell even if its object is
    // slightly off it now; its own position serves when there is no cell.
    const engine::Vec3 start = cell ? cell->transform().Position() : Owner->transform().Position();
    const engine::Handle<OgreBossActionAbility> self(this);
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self, start, shakeDelay] {
        OgreBossActionAbility* ability = self.Get();
        if (!ability) return;
        if (!ability->Owner || !ability->PickTarget()) {
            ability->Finish();
            return;
        }
        EnemyScript& boss = *ability->Owner;
        // Counted from the leap's start. The delay is at least 0.3 s and the leap takes 0.3 s, so
        // this crash is not timed before the arrival; the shake on arrival is a separate one.
        CrashAfter(shakeDelay, ability);
        const engine::Vec3 at = ability->target->Position();
        // Shifts the boss left by half its extra width so that its middle, not its left column,
        // meets the hero: a width of 3 moves it 1 to the left, a width of 1 not at all.
        const engine::Vec3 strike{at.x - float(boss.Width() - 1) * 0.5f, at.y + kStrikeRaise, at.z + kStrikeDepth};
        boss.PlayMovementAnimation(start, strike, MOVE_TIME, ANIMATION_SPEED, [self, start] {
            OgreBossActionAbility* striking = self.Get();
            if (!striking) return;
            MainCameraScript::ShakeMain(1);
            // If the hero fell during the leap, the strike calls this completion straight away and
            // the boss goes home without hitting.
            striking->PlayAttackAnimation(striking->GetOnHitAction(), [self, start] {
                OgreBossActionAbility* back = self.Get();
                if (!back || !back->Owner) return;
                if (back->DestroyAfterAttack) {
                    // The pointer is saved and Finish runs first, so the wait is released and the
                    // ability completed while the boss still exists; the destroy comes last.
                    EnemyScript* boss = back->Owner;
                    back->Finish();
                    engine::Destroy(&boss->gameObject());
                    return;
                }
                // Starts from wherever the boss is now, and Finish waits for the landing, so the
                // wait covers the leap, the blow and the way back.
                back->Owner->PlayMovementAnimation(back->Owner->transform().Position(), start, MOVE_TIME,
                                                   ANIMATION_SPEED, [self] {
                                                       if (OgreBossActionAbility* done = self.Get()) done->Finish();
                                                   }, {});
            });
        }, {});
    });
}

EnemyAttackAbility::Action OgreBossActionAbility::GetOnHitAction() {
    const engine::Handle<OgreBossActionAbility> self(this);
    return [self] {
        OgreBossActionAbility* ability = self.Get();
        if (!ability || !ability->TargetStands()) return;
        // Damage is read at the moment of the blow, unlike the missile's, which is fixed at
        // launch.
        ability->target->Damage(StrikeRequest(ability->GetCurrentDamage(), ability->Source));
    };
}

std::vector<AbilityDisplayInfo> OgreBossActionAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMeleeAttack",
                                     ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0)};
}

// ---- entrance ---------------------------------------------------------------------------------

void OgreBossEnterAbility::Activate() {
    BossDropEntrance::Play(*this, [](EnemyScript& boss, std::function<void()> done) {
        // Another kind of boss has no closing animation here, so `done` is called directly and the
        // entrance can still end.
        if (auto* ogre = dynamic_cast<OgreBossEnemyScript*>(&boss))
            ogre->PlayClosingAnimation(std::move(done));
        else
            done();
    });
}

// ---- hop --------------------------------------------------------------------------------------

void OgreBossMoveAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    bossOwner = dynamic_cast<OgreBossEnemyScript*>(owner);
    // Both ranges stay 0 when their keys are missing, and the destination is then the boss's own
    // anchor as long as that lies on the board.
    moveColumnRange = GetValueOrDefault("MoveColumnRange", moveColumnRange);
    moveRowRange = GetValueOrDefault("MoveRowRange", moveRowRange);
}

float OgreBossMoveAbility::ScreenShakeDelay() {
    if (!screenShakeDelay) screenShakeDelay = Owner ? LandingDelay(*Owner) : kShakeLead;
    return *screenShakeDelay;
}

::BoardPosition OgreBossMoveAbility::Destination(::BoardPosition anchor, int aim) const {
    // Without a stage this is 0, which sends the column below to 0.
    const int columns = Owner && Owner->currentStage ? Owner->currentStage->Columns : 0;
    const int width = Owner ? Owner->Width() : 1;
    // Compared with the left column alone: a boss 2 wide at column 4 hops right for a hero in
    // column 5, although it already stands above that hero, and left for one in column 4.
    const int column = aim > anchor.Column() ? anchor.Column() + moveColumnRange : anchor.Column() - moveColumnRange;
    // The limit leaves room for the boss's full width: on 7 columns, a boss 2 wide at column 4
    // with a range of 2 aims for 6 and lands on 5. The inner max keeps the upper bound from
    // dropping below 0, which std::clamp requires. Rows stop at 0: from row 1 with a range of 2 it
    // lands on row 0.
    return {Owner ? Owner->currentStage : nullptr, std::clamp(column, 0, std::max(0, columns - width)),
            std::max(0, anchor.Row() - moveRowRange)};
}

void OgreBossMoveAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    WaitTable::Release(wait);
    wait = Owner->Wait();
    Owner->AllowHitAnimation = false;
    const float shakeDelay = ScreenShakeDelay();
    CoreGameController* battle = BattleLink::Of(*this);
    const engine::Vec3 centre = Owner->EnemyViewCenter();
    const std::vector<HeroScript*> living = Targeting::GetClosestHeroes(battle, {centre.x, centre.y});
    // With no hero alive the boss aims at the column nearest its own position; if that is its
    // anchor column, the column rule sends it left.
    const int aim = living.empty() ? SkillUtils::GetClosestColumn(battle, Owner->transform().Position().x)
                                   : living.front()->HeroColumn;
    const ::BoardPosition from = Owner->BoardPosition();
    const ::BoardPosition to = Destination(from, aim);

    std::vector<engine::Handle<GridObject>> crushed;
    // Collected before the boss takes its new cells. Objects that enter the landing area after
    // this point are not on the list.
    for (GridObject* object : EnemyUtils::GetLandingGridObjects(to, *Owner, false)) crushed.emplace_back(object);
    const auto source = Source;
    ZVTool::ScheduleCallback(MOVE_HALF_TIME, [crushed, source] {
        // Handles: a death may take other objects with it.
        for (const auto& handle : crushed)
            if (GridObject* object = handle.Get()) object->KillOrDestroy(source, false);
    }, this);

    // The board has the boss at its destination from the start of the hop, while the picture is
    // still travelling; `from` had to be read earlier for the animation.
    Owner->SetBoardPosition(to, false);
    Owner->transform().SetPosition(Owner->transform().Position() + ZVConst::ParticleSystemZOffset);
    AudioManager::PlayOneSound(SoundEnum::SpawnerJump);
    CrashAfter(shakeDelay, this);
    const engine::Handle<OgreBossMoveAbility> self(this);
    // Only the starting point carries the depth offset, so the boss sinks back to its normal depth
    // as it lands.
    Owner->PlayMovementAnimation(from.ToVector3(StageScript::Of(battle)) + ZVConst::ParticleSystemZOffset, to.ToVector3(StageScript::Of(battle)), MOVE_TIME,
                                 ANIMATION_SPEED,
                                 [self] {
                                     if (OgreBossMoveAbility* ability = self.Get()) ability->FinishMove();
                                 },
                                 [self] {
                                     if (OgreBossMoveAbility* ability = self.Get()) ability->ScaleUpThenDown();
                                 });
}

void OgreBossMoveAbility::ScaleUpThenDown() {
    if (!Owner) return;
    engine::GameObject* boss = &Owner->gameObject();
    // The scale is remembered before the swell and used as the target of the second tween, so the
    // boss gets back exactly its former size. From 1 it goes to 1.15 and back in 0.15 + 0.15 = 0.3
    // s, the length of the hop.
    const engine::Vec3 scale = boss->transform().LocalScale();
    const engine::Handle<engine::GameObject> held(boss);
    ZVTool::ScaleTo(boss, scale * MAX_SCALE_INCREASE, MOVE_HALF_TIME, engine::Ease::OutQuad, {}, [held, scale] {
        ZVTool::ScaleTo(held.Get(), scale, MOVE_HALF_TIME, engine::Ease::InQuad);
    });
}

// The hop's counterpart to the attacks' Finish, needed because this class does not derive from
// OgreBossAttack; it has no target to clear.
void OgreBossMoveAbility::FinishMove() {
    WaitTable::Release(wait);
    Complete();
    if (Owner) Owner->AllowHitAnimation = true;
}
