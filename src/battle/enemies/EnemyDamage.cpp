// What happens to an enemy when a ball touches it, how any damage reaches its HP, healing,
// killing, and the death sequence that ends with the enemy's object destroyed.
//
// Contacts, crits, skill hits and deaths each make their sound, every one under a minimum
// pause, so a swarm of balls makes a rattle rather than a roar.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/model/FormulasModel.h"

namespace {

/// Damage within float noise of a whole number becomes that number (halves to even); any
/// other fraction stays.
float SnapToWhole(float value) {
    // With 2.9999999 the nearest whole number is 3 and close enough to replace it; with 2.5 it is
    // 2, too far away, so 2.5 is returned unchanged.
    const float whole = std::nearbyint(value);
    return engine::Approximately(whole, value) ? whole : value;
}

// With no controller to ask, the answer is false, so an enemy outside a battle still shows its
// hits.
bool InSimulation(const engine::Component& from) {
    const CoreGameController* controller = BattleLink::Of(from);
    return controller && controller->State().GameType == GameType::Simulation;
}

/// A ball that meets a dead or ball-proof enemy glances off it.
void PlayGlanceSound() { AudioManager::PlaySoundWithMinimumPause(SoundEnum::ShieldHit2, 0.5f, 0.85f, 1.1f, 0.1f); }

}  // namespace

// ---- ball contact -----------------------------------------------------------------------------

BallHitInfo& EnemyScript::ProcessPreCollision(BallHitInfo& hitInfo) {
    // A dead or ball-proof enemy leaves the hit info as it came, and ProcessCollision then picks
    // the glancing outcome. The cast yields null both when there is no ability and when it is of
    // another class, so one test covers both.
    if (IsDead || CurrentHP() <= 0 || IsImmuneBalls()) return hitInfo;
    // Run directly: the trigger rules and the cooldown do not apply to contact abilities.
    if (auto* preHit = dynamic_cast<OnPreHitAbility*>(GetAbility(EnemyAbilityTrigger::OnPreHit)))
        preHit->OnPreHit(hitInfo);
    return hitInfo;
}

// There are three outcomes. Without HP left, the ball's damage multiplier is zeroed and no
// listener hears of the contact. A ball-proof enemy tells its listeners but runs no ability and
// takes no damage. Otherwise the ability runs first, then the listeners, then ProcessDamage, which
// is the first step here to read GetDamage.
BallHitInfo& EnemyScript::ProcessCollision(BallHitInfo& hitInfo) {
    if (CurrentHP() <= 0) {
        PlayGlanceSound();
        hitInfo.DamageMult = 0;
        return hitInfo;
    }
    if (IsImmuneBalls()) {
        PlayGlanceSound();
        BallCollidedDelegate.Invoke(hitInfo);
        return hitInfo;
    }
    if (auto* onHit = dynamic_cast<OnHitAbility*>(GetAbility(EnemyAbilityTrigger::OnHit))) onHit->OnHit(hitInfo);
    BallCollidedDelegate.Invoke(hitInfo);
    ProcessDamage(hitInfo);
    return hitInfo;
}

// The crit is settled here, before Damage applies the enemy's own bonuses. A hit of 10 with a
// CritRate of 2 is requested as 20. A hit worth nothing still goes to Damage, as blocked text, so
// the pre-hit events fire for it too.
void EnemyScript::ProcessDamage(BallHitInfo& hitInfo) {
    hitSide = hitInfo.Side;
    float damage = hitInfo.GetDamage();
    TextType textType = TextType::BlockedText;
    bool isCrit = false;
    if (damage > 0) {
        textType = TextType::DamageText;
        BallScript* ball = hitInfo.Ball;
        // The random number is drawn only for positive damage that has a ball. Changing that
        // condition shifts every later draw from the shared gameplay generator.
        isCrit = ball && engine::Engine::Current().gameplayRandom().Value() < ball->CritChance;
        if (isCrit) {
            ++ball->CritCount;
            AudioManager::PlaySoundWithMinimumPause(SoundEnum::BallHitCrit, 0.9f, 0.8f, 1.8f, 0.08f);
            PlayCriticalAnimation();
            damage *= ball->CritRate;
            if (CoreGameController* controller = BattleLink::Of(*this))
                CoreGameController::FireEvent(controller->Events().OnBallCrit, ball, this, damage);
            EnemyCriticalDelegate.Invoke(damage);
            textType = TextType::CritText;
        }
    }
    Damage({.amount = damage,
            .source = std::make_shared<BallSource>(hitInfo.Ball, isCrit),
            .textType = textType,
            .showBlockedDamage = hitInfo.ShowBlockedDamage});
    if (UI) UI->SpawnBallCollsionPS({hitInfo.Hit.point, 0});
    AudioManager::PlayBallDamageSound();
}

// ---- damage -----------------------------------------------------------------------------------

float EnemyScript::GetDamageSustainedAmount(float totalDamage) const {
    return FormulasModel::GetDamageSustained(totalDamage, 0, &data->AllBonuses);
}

// Applies one hit in a fixed order: bonuses and rounding, pre-hit listeners, refusal by death or
// immunity, damage modifiers, HP, then death. The returned info tells the caller what was really
// dealt, which can be less than the request.
TargetHitInfo EnemyScript::Damage(const DamageRequest& request) {
    const SourcePtr& source = request.source;
    // A negative result is raised to 0, so damage can't turn into healing.
    const float sustained = SnapToWhole(std::max(0.0f, GetDamageSustainedAmount(request.amount)));
    const auto* ball = dynamic_cast<const BallSource*>(source.get());
    TargetHitInfo hit(sustained, {.didHit = true, .isCrit = ball && ball->IsCrit});

    if (CoreGameController* controller = BattleLink::Of(*this))
        CoreGameController::FireEvent(controller->Events().OnPreHitEnemy, this, hit);
    EnemyPreHitDelegate.Invoke(this, hit, source);

    // Tested only after the pre-hit events, so those fire for dead and immune enemies as well.
    // ignoreImmuneTags gets past the tag but not past missing HP.
    if (CurrentHP() <= 0 || (Tags().contains("ImmuneAll") && !request.ignoreImmuneTags)) {
        hit.SetDidHit(false);
        return hit;
    }
    if (hit.DamageDealt() <= 0) {
        hit.SetDamageDealt(0);
        if (request.showBlockedDamage && UI && !InSimulation(*this)) UI->DamageEffect(0, TextType::BlockedText);
        return hit;
    }

    // Taken before the modifiers run, so EnemyDamagedDelegate reports the HP from before the hit.
    const float previousHP = CurrentHP();
    ModifyDamageTakenDelegate.Invoke(this, hit, source);
    hit.SetDamageDealt(std::max(hit.DamageDealt(), 0.0f));
    // A hit that the modifiers cancel ends quietly: no blocked text, no animation and no
    // EnemyDamagedDelegate.
    if (engine::Approximately(hit.DamageDealt(), 0)) return hit;

    SetCurrentHP(CurrentHP() - hit.DamageDealt());
    // A simulation skips only the show; the HP loss above and the death below still count.
    if (!InSimulation(*this)) {
        if (request.playHitAnimation) PlayEnemyHitAnimation();
        if (request.playSound) AudioManager::PlayRandomDamageSoundWithMinimumPause(0.8f, 0.1f);
        const bool skillDamage =
            (source && source->SourceType() == SourceType::HeroSkill) || request.textType == TextType::SkillDamageText;
        if (UI) UI->DamageEffect(hit.DamageDealt(), skillDamage ? TextType::SkillDamageText : request.textType);
    }

    // With 3 HP and a hit of 5, HP ends at 0 and the listeners get 0, 3 and 5: the overshoot is
    // not trimmed from the damage dealt.
    if (CurrentHP() <= 0) {
        SetCurrentHP(0);
        if (!IsDead) {
            // Both fields are set before OnDeath, which passes destroySource to its listeners.
            // IsDead keeps a Kill called from within the death sequence from starting it again.
            destroySource = source;
            IsDead = true;
            OnDeath();
        }
    }
    EnemyDamagedDelegate.Invoke(this, source, CurrentHP(), previousHP, hit.DamageDealt());
    return hit;
}


// ---- healing and killing ----------------------------------------------------------------------

bool EnemyScript::CanHeal() const { return !statusEffects->IsPoisoned(); }

// Returns the HP after healing, not the amount healed. A poisoned enemy gets its HP back unchanged
// and no heal effect.
float EnemyScript::Heal(float amount, const SourcePtr&) {
    if (!CanHeal()) return CurrentHP();
    const float oldHP = CurrentHP();
    SetCurrentHP(oldHP + amount);
    if (UI) UI->HealEffect(CurrentHP(), oldHP, amount);
    return CurrentHP();
}

// Skips Damage altogether, so immunity doesn't help and no damage event fires. A second call does
// nothing and keeps the first source.
void EnemyScript::Kill(const SourcePtr& source) {
    if (IsDead) return;
    destroySource = source;
    SetCurrentHP(0);
    IsDead = true;
    OnDeath();
}

void EnemyScript::Kill(const SourcePtr& source, bool useAlternate) {
    // Set first because Kill starts the death sequence before it returns.
    useAlternateDeathPS = useAlternate;
    Kill(source);
}

// False means only that a boss was spared; an enemy that was dead already still gives true.
bool EnemyScript::KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) {
    if (IsBoss() && !killBosses) return false;
    Kill(source);
    return true;
}

void EnemyScript::AddCreatedEffects(Effect* effect) {
    // Null and repeated effects are ignored, so OnDeath removes each held effect once.
    if (effect && std::none_of(createdEffects.begin(), createdEffects.end(),
                               [effect](const engine::Handle<Effect>& held) { return held.Get() == effect; }))
        createdEffects.emplace_back(effect);
}

void EnemyScript::RemoveCreatedEffects(Effect* effect) {
    std::erase_if(createdEffects, [effect](const engine::Handle<Effect>& held) { return held.Get() == effect; });
}

// ---- death ------------------------------------------------------------------------------------

void EnemyScript::OnDeath() {
    if (isNull()) return;
    if (engine::Collider2D* collider = Collider()) collider->SetEnabled(false);  // balls pass the dying enemy
    if (CoreGameController* controller = BattleLink::Of(*this))
        CoreGameController::FireEvent(controller->Events().OnEnemyKilled, this, destroySource);
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::EnemyDeath, 1, 0.7f, 1.3f, 0.05f);
    const auto created = createdEffects;  // removal drops them from the list
    for (const engine::Handle<Effect>& held : created)
        if (Effect* effect = held.Get())
            if (IEffectable* owner = effect->Owner()) owner->RemoveEffect(effect, false);
    // The rest of the death is a chain of callbacks: ability, animation, then FinishDeath. Each
    // link looks the enemy up again through a handle, as the object may be gone by the time it
    // runs.
    UseAbility(EnemyAbilityTrigger::OnDeath, [self = engine::Handle<EnemyScript>(this)] {
        if (EnemyScript* enemy = self.Get())
            enemy->PlayDeathAnimation([self] {
                if (EnemyScript* dying = self.Get()) dying->FinishDeath();
            });
    });
}

void EnemyScript::FinishDeath() {
    UseAbility(EnemyAbilityTrigger::OnPostDeath);
    PostDeathDelegate.Invoke();
    // The ability or a listener just above may have asked for the destruction already.
    if (!gameObject().IsDestroyRequested()) engine::Destroy(&gameObject());
}
