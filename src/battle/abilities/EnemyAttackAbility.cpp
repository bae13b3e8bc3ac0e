/*
 * Decides when an enemy may attack and carries the attack through to its completion callback.
 * Activate picks the row-zero or the normal branch; the normal one waits an optional random
 * stagger, then plays two animations with the hit between them. The steps are chained as callbacks
 * that outlive the call, so they hold handles to the ability or its owner and test them again
 * before use. Wait handles taken from the owner travel in the same callbacks.
 */
#include "src/battle/abilities/EnemyAttackAbility.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

double Now() { return engine::Time::Current().GameTime(); }

/// The fake attack's lunge of `body` from `start` to `end` and back, each leg given up after
/// `timeout` seconds; the hit between the legs.
engine::Routine Lunge(engine::Handle<EnemyScript> owner, engine::Vec3 start, engine::Vec3 end, float duration,
                      float timeout, std::function<void()> onHit, std::function<void()> onDone,
                      CoreGameController::WaitHandle held) {
    // Leg 0 goes from start to end and then hits, leg 1 goes back. A vanished owner ends the loop,
    // yet the completion and the release after it still run, so whoever waits on the lunge is let
    // go.
    for (int leg = 0; leg < 2; ++leg) {
        EnemyScript* enemy = owner.Get();
        if (!enemy) break;
        // Shared, because the tween's callback may fire after this leg has timed out and its
        // locals are gone.
        auto arrived = std::make_shared<bool>(false);
        ZVTool::Move(&enemy->gameObject(), leg == 0 ? start : end, leg == 0 ? end : start, duration,
                     engine::Ease::Linear, {}, [arrived] { *arrived = true; });
        const double until = Now() + timeout;
        while (!*arrived && Now() < until) co_await engine::WaitFrames();
        // Reached by arrival and by timeout alike, so a stalled tween still lands its hit.
        if (leg == 0 && onHit) onHit();
    }
    if (EnemyScript* enemy = owner.Get()) enemy->PlayDefaultAnimation();
    if (onDone) onDone();
    if (held) held();
}

}  // namespace

void EnemyAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The base goes first because the lookups below take no dictionary and rely on what it was
    // given. Each passes the field's present value as the fallback, so a missing key leaves the
    // field as it was.
    EnemyAbility::Init(owner, parameters);
    DamageMult = GetValueOrDefault("DamageMult", DamageMult);
    Range = GetValueOrDefault("Range", Range);
    MinRange = GetValueOrDefault("MinRange", MinRange);
    DestroyAfterAttack = GetValueOrDefault("DestroyAfterAttack", DestroyAfterAttack);
    deathVisuals = DeathVisualsPath;
    // Without a controller there is no listener. The callback holds a bare this, so the
    // subscription is kept as a member and must not outlive the ability.
    if (CoreGameController* controller = BattleLink::Of(*this))
        playerTurnStart_ = controller->Events().OnTurnStartPlayer.Subscribe([this] {
            // Once at a time: many ready enemies make one sound.
            if (CheckActivation()) AudioManager::PlayOneSound(SoundEnum::AttackReady);
        });
}

// Both bounds are inclusive: Range 2 with MinRange 1 admits rows 1 and 2, and the defaults of 0
// and 0 admit row 0 alone. A negative Range lifts the upper bound, but MinRange still holds.
bool EnemyAttackAbility::CheckActivation() const {
    if (CooldownTimer() > 0 || !Owner) return false;
    const int row = Owner->BoardPosition().Row();
    return (Range < 0 || row <= Range) && row >= MinRange;
}

bool EnemyAttackAbility::CanActivate() { return CheckActivation(); }

// A null target, or one that is no hero, fails the cast and counts as not fallen.
bool EnemyAttackAbility::IsFallenHero(const ITarget* target) {
    const auto* hero = dynamic_cast<const HeroScript*>(target);
    return hero && hero->IsDead();
}

float EnemyAttackAbility::DestructMult() const { return Owner ? Owner->EnemyBaseInfo().DestructMult() : 0; }

void EnemyAttackAbility::Activate() {
    if (!Owner) {
        Complete();
        return;
    }
    CallActivateDelegate();
    const engine::Handle<EnemyAttackAbility> self(this);
    Action complete = [self] {
        if (EnemyAttackAbility* ability = self.Get()) ability->Complete();
    };
    // A factor of 2 in row 0 takes the row-zero branch; the same enemy in row 1, or a factor of 0
    // in row 0, attacks normally.
    if (DestructMult() > 0 && Owner->BoardPosition().Row() == 0)
        ActivateRowZero(std::move(complete));
    else
        ActivateNormal(std::move(complete));
}

void EnemyAttackAbility::ActivateRowZero(Action onComplete) {
    if (onComplete) onComplete();
}

void EnemyAttackAbility::AfterStagger(float maxWait, Action next) {
    // A maximum of 0 or less draws no number and so leaves the gameplay random sequence where it
    // was; the next step still goes through Invoke, with delay 0.
    const float delay = maxWait > 0 ? engine::Engine::Current().gameplayRandom().Range(0.0f, maxWait) : 0;
    Invoke(std::move(next), delay);
}

void EnemyAttackAbility::ActivateNormal(Action onComplete) {
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<EnemyAttackAbility> self(this);
    // Released by the finish, or by the owner's destruction with this component.
    auto finish = [self, wait, onComplete] {
        // The order matters: the wait is released and completion told before the kill, and the
        // ability is looked up only afterwards because onComplete may have removed it. An owner
        // already dead is not killed again.
        if (wait) wait();
        if (onComplete) onComplete();
        EnemyAttackAbility* ability = self.Get();
        if (ability && ability->DestroyAfterAttack && ability->Owner && !ability->Owner->IsDead)
            ability->Owner->Kill(ability->Source);
    };
    auto attack = [self, finish] {
        // The owner can go during the stagger. There is no hit then, but finish still runs, so the
        // caller hears of the completion.
        EnemyAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner || ability->Owner->IsDestroyRequested()) {
            finish();
            return;
        }
        ability->PlayAttackAnimation(ability->GetOnHitAction(), finish);
    };
    if (ShouldStaggerAttack())
        AfterStagger(ServerVarsModel::EnemyAttackWaitMax, std::move(attack));
    else
        attack();
}

void EnemyAttackAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    if (!Owner) {
        if (onCompleteAction) onCompleteAction();
        return;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<EnemyScript> owner(Owner);
    auto finish = [owner, wait, onCompleteAction] {
        if (EnemyScript* enemy = owner.Get()) enemy->PlayDefaultAnimation();
        if (wait) wait();
        if (onCompleteAction) onCompleteAction();
    };
    Owner->PlayAnimation(EnemyAnimation::AttackStart, EnemyScript::PlayType::PlayOnce, 0, -1, false, 1,
                         [owner, wait, onHitAction, onCompleteAction, finish] {
                             // The enemy may have gone during the first animation: no hit and no
                             // second animation then, but the wait is released and completion
                             // reported here, because finish will not be reached.
                             EnemyScript* enemy = owner.Get();
                             if (!enemy || enemy->IsDestroyRequested()) {
                                 if (wait) wait();
                                 if (onCompleteAction) onCompleteAction();
                                 return;
                             }
                             // Started before the hit, so the enemy pointer is not touched after
                             // an action that may remove the enemy.
                             enemy->PlayAnimation(EnemyAnimation::AttackEnd, EnemyScript::PlayType::PlayOnce, 0, -1,
                                                  false, 1, finish);
                             if (onHitAction) onHitAction();
                         });
}

void EnemyAttackAbility::FakeAttackAnimation(Action onHitAction, Action onCompleteAction) {
    if (!Owner) {
        if (onCompleteAction) onCompleteAction();
        return;
    }
    // The lunge moves the enemy's object so that its view goes MOVE_DISTANCE toward the heroes.
    const engine::Vec3 start = Owner->transform().Position();
    // The heroes lie toward lower y: from y 3 the lunge reaches 2.4.
    const engine::Vec3 end = start - engine::Vec3{0, MOVE_DISTANCE, 0};
    StartRoutine(Lunge(engine::Handle<EnemyScript>(Owner), start, end, MOVE_DURATION, MOVE_TIMEOUT,
                       std::move(onHitAction), std::move(onCompleteAction), Owner->Wait()));
}

EnemyAttackAbility::Action EnemyAttackAbility::GetOnHitAction() {
    const engine::Handle<EnemyAttackAbility> self(this);
    return [self] {
        EnemyAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        // Damage and prefab are read when the hit runs, not when the action is built, so changes
        // during the first animation count.
        const float damage = ability->GetCurrentDamage();
        const std::string prefab = ability->GetAttackPrefab();
        auto source = std::make_shared<EnemyAbilitySource>(ability);
        ITarget* target =
            Targeting::GetRandomClosestHero(BattleLink::Of(*ability), ability->Owner->EnemyViewCenter(), source);
        if (!target) return;
        if (EnemyAttackScript* thrown = ability->SpawnAttackObject(prefab, damage))
            thrown->Activate(target, -1);
        else
            ZVDebug::LogError("Attack prefab was null", ability);
    };
}

EnemyAttackScript* EnemyAttackAbility::SpawnAttackObject(const std::string& prefab, float damage,
                                                          std::function<void(const TargetHitInfo&)> onLanded) {
    if (!Owner || prefab.empty()) return nullptr;
    engine::GameObject* thrown =
        CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this),
                                                 prefab, Owner->EnemyViewCenter() + ZVConst::ParticleSystemZOffset);
    auto* attack = thrown ? thrown->GetComponent<EnemyAttackScript>() : nullptr;
    if (!attack) {
        if (thrown) engine::Destroy(thrown);
        return nullptr;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    // Init has to come before the caller's Activate, since landing uses the damage and the
    // callback stored here.
    attack->Init(this, damage, [wait, onLanded = std::move(onLanded)](const TargetHitInfo& hit) {
        if (onLanded) onLanded(hit);
        if (wait) wait();
    });
    return attack;
}

float EnemyAttackAbility::GetCurrentDamage() const { return Owner ? Owner->CurrentDamage() * DamageMult : 0; }

// The factors are multiplied before the formula: DestructMult 2 with dmgMult 0.5 asks it for a
// factor of 1.
float EnemyAttackAbility::GetDestructDamage(float dmgMult) const {
    return Owner ? Owner->GetDamageFromFormulas(DestructMult() * dmgMult) : 0;
}

std::vector<AbilityDisplayInfo> EnemyAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMeleeAttack", ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()),
                                     true, 0)};
}
