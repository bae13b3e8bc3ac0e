// The hero's damage, healing, death and resurrection, and its effect-carrier role.
//
// Every step of Damage is a hook: listeners of HeroPreHitDelegate (shields, dodges, damage
// conversion) and HeroPreDamageDelegate (spell shields, guards, death prevention) change the
// shared TargetHitInfo, and a hit they cancel stays cancelled. Randomness comes from the
// engine's gameplay generator, so a seed replays every evasion roll.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/app/Engine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CritShieldScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"

namespace {

/// True for a damage-over-time tick whose kind the block shield lets through.
bool IsUnblockable(const Source* source) {
    // A hit without a source, from another kind of source, or from an effect that is already gone
    // counts as blockable.
    const auto* effectSource = dynamic_cast<const EffectSource*>(source);
    const Effect* effect = effectSource ? effectSource->Effect.Get() : nullptr;
    if (!effect || effect->EffectType() == EffectType::None) return false;
    return ServerVarsModel::UnblockableEffectTypes.count(effect->EffectType()) > 0;
}

float Draw() { return engine::Engine::Current().gameplayRandom().Value(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Damage

TargetHitInfo HeroScript::Damage(const DamageRequest& request) {
    // The amount before armor is kept apart because HeroDamagedDelegate reports it next to the
    // damage that was really taken.
    const float amount = request.amount;
    const SourcePtr& source = request.source;
    TargetHitInfo result(amount, {.didHit = true, .ignoreShield = request.ignoreShield});
    const CoreGameController* controller = BattleLink::Of(*this);
    if (controller && controller->State().AreAllEnemiesSpawnedAndDead) {
        result.SetDidHit(false);
        return result;
    }
    // The diverted hit is a new request that carries only the amount, the source and the sound
    // flag; its other options fall back to their defaults. The result returned here says didHit =
    // false even when the other hero was hurt.
    if (CurrentHP() <= 0) {
        // A fallen hero takes nothing, rolls nothing and tells no listener; a diverted hit goes
        // in full to a living hero near this one (or whoever a taunt or a guard puts in its way).
        if (request.divertDamage)
            if (ITarget* other = Targeting::GetRandomClosestHero(BattleLink::Of(*this), Position(), source))
                other->Damage({.amount = amount, .source = source, .playSound = request.playSound});
        result.SetDidHit(false);
        return result;
    }
    result.SetDamageDealt(FormulasModel::GetDamageSustained(amount, data->Armor, &data->AllBonuses));
    HeroPreHitDelegate.Invoke(this, result, source);
    // Listeners may push the damage below zero, and a negative value would heal the hero in the
    // subtraction further down.
    result.SetDamageDealt(std::max(result.DamageDealt(), 0.0f));
    // A hit that armor or a listener brought down to nothing ends here, before any evasion draw,
    // and tells neither HeroDamagedDelegate nor HeroEvadedDelegate.
    if (engine::Approximately(result.DamageDealt(), 0)) return result;

    // The draw comes before the DidHit test, so a hit that a listener has already cancelled still
    // uses up one random number. Swapping the two would shift every later draw of the same seed.
    if (!request.ignoreEvasion && IsEvadingAttacks() && result.DidHit()) {
        ShowMissed();
        result.SetDidHit(false);
    }

    if (result.DidHit()) {
        // The block is a flat amount off the hit, not a fraction of it.
        if (IsBlockingAttacks && !IsUnblockable(source.get())) {
            // The result may drop below zero here: a hit of 30 against a block rate of 50 gives
            // -20, which HeroPreDamageDelegate sees and the clamp after it raises to 0.
            result.SetDamageDealt(result.DamageDealt() - BlockRate());
            PlayBlockAnimation();
        }

        // The second chance is judged on the damage left after the block. With 100 HP, a hit of
        // 120 and a block rate of 30 leave 90, so nothing is drawn and the attempt is kept.
        if (!hasAttemptedKillingBlowEvasion && !request.ignoreEvasion && result.DidHit() &&
            result.DamageDealt() >= CurrentHP()) {
            // Set before the draw, so a failed attempt is spent as well.
            hasAttemptedKillingBlowEvasion = true;
            if (IsEvadingKillingBlow()) {
                ShowMissed();
                result.SetDidHit(false);
            }
        }
        // This also runs for a killing blow that was just evaded, so listeners have to look at
        // DidHit themselves. They may cancel the hit too, which is why it is tested again below.
        HeroPreDamageDelegate.Invoke(this, result, source);

        if (result.DidHit()) {
            result.SetDamageDealt(std::max(result.DamageDealt(), 0.0f));
            if (engine::Approximately(result.DamageDealt(), 0)) return result;
            // Only the first hurting hit slows time; OnTurnStartPlayer clears the flag.
            if (!hitThisTurn) {
                hitThisTurn = true;
                ZVTool::ModifyTimeScale(0.2f, 0.1f, 0);
            }
            // Counted only once damage really lands. IsEvadingAttacks reads the count, so each
            // such hit makes the next one easier to evade.
            ++HitCountThisTurn;
            // HP drops before the listeners are called, so they read the new value. It is then
            // read again for the death test, so a listener that raises it above zero keeps the
            // hero from dying.
            SetCurrentHP(CurrentHP() - result.DamageDealt());
            HeroDamagedDelegate.Invoke(this, amount, result.DamageDealt(), source);
            if (CurrentHP() <= 0) {
                Die();
                return result;
            }
            if (request.playSound) AudioManager::PlayRandomHeroDamageSound();
            if (HeroView* shown = view.Get(); shown && request.playHitAnimation) shown->PlayHitAnimation(1);
            return result;
        }
    }
    // Every miss ends up here, whether a listener, the evasion roll or the killing blow roll
    // caused it.
    HeroEvadedDelegate.Invoke(this, source);
    return result;
}

bool HeroScript::IsEvadingAttacks() const {
    // With an evasion of 0.1, 0.05 more per hit and two hits taken this turn, the chance is 0.2,
    // unless HeroMaxEvasion is lower.
    const float chance =
        std::min(Evasion() + ServerVarsModel::HeroEvasionPerHit * float(HitCountThisTurn), ServerVarsModel::HeroMaxEvasion);
    return Draw() < chance;
}

bool HeroScript::IsEvadingKillingBlow() const { return Draw() < ServerVarsModel::HeroKillingBlowEvasion; }

void HeroScript::ShowMissed() const {
    AnimTextGenerator::Generate("MISSED", AnimTextGenerator::TextType::MissedText, Position() + ParticleSystemZOffset);
}

void HeroScript::SetCurrentHP(float value) {
    const float previous = data->CurrentHP;
    // HP stays between 0 and MaxHP, and listeners hear only of a real change. A hit of 55 on 40 HP
    // is announced as 40 to 0, and healing a full hero announces nothing.
    data->CurrentHP = std::clamp(value, 0.0f, data->MaxHP);
    if (data->CurrentHP != previous) HeroHPChangedDelegate.Invoke(this, previous, data->CurrentHP, data->MaxHP);
}

// ---------------------------------------------------------------------------------------
// Death and resurrection

void HeroScript::Die() {
    // Die does not touch HP itself: Damage and Kill bring it to 0 first, and the ball count sent
    // below relies on that to come out as 0.
    ZVTool::ModifyTimeScale(0.1f, 1, 0);
    AudioController::PlaySound(SoundEnum::HeroDeath);
    if (HeroView* shown = view.Get()) shown->PlayDeathAnimation();
    // Effects go before HeroDiedDelegate fires, so its listeners meet a hero already stripped of
    // them.
    RemoveAttachedEffects({.removeBuffs = true, .removeDebuffs = true, .removeUncleansable = true});
    // The fade depends on the flag, so it has to come before the flag is cleared.
    if (IsBlockingAttacks && critShield) critShield->FadeOut();
    IsBlockingAttacks = false;
    HeroDiedDelegate.Invoke(this);
    HeroBallCountUpdatedDelegate.Invoke(GetBallCount());
    // The HP bar hides itself on HeroDiedDelegate (HeroHpScript); the passive badge goes too.
    if (auto* badge = gameObject().GetComponentInChildren<PassiveSkillDisplayScript>(true))
        badge->gameObject().SetActive(false);
}

void HeroScript::Kill(const SourcePtr& source) {
    // Kill skips armor, block, evasion and the hit hooks. The flag goes up before any listener
    // runs, so a nested or repeated Kill does nothing until ResurrectHero clears it.
    if (HasBeenKilled) return;
    HasBeenKilled = true;
    const float hp = CurrentHP();
    SetCurrentHP(0);
    HeroDamagedDelegate.Invoke(this, hp, hp, source);
    Die();
}

void HeroScript::ResurrectHero(const SourcePtr& source, float flatHealth) {
    if (CurrentHP() > 0) return;
    HasBeenKilled = false;
    // The health is capped by MaxHP, and listeners get the capped value: 500 on a hero with a
    // maximum of 300 is reported as 300. HP must be back before the ball count is sent, since a
    // dead hero counts 0 balls.
    SetCurrentHP(flatHealth);
    HeroHealedDelegate.Invoke(this, 0, CurrentHP(), source);
    if (CoreGameController* controller = BattleLink::Of(*this))
        CoreGameController::FireEvent(controller->Events().OnHeroResurrected, this);
    HeroBallCountUpdatedDelegate.Invoke(GetBallCount());
    if (HeroView* shown = view.Get()) shown->OnHeroResurrected();
    // The HP bar shows itself again on OnHeroResurrected (HeroHpScript); the passive badge
    // stays hidden.
}

float HeroScript::Heal(float amount, const SourcePtr& source) {
    // The return value is the hero's HP after the call, not the amount healed, so a refused heal
    // returns the HP unchanged.
    if (IsDead() || statusEffects->IsPoisoned()) return CurrentHP();
    const float before = CurrentHP();
    SetCurrentHP(before + amount);
    HeroHealedDelegate.Invoke(this, before, amount, source);
    return CurrentHP();
}

// ---------------------------------------------------------------------------------------
// Effects

Effect* HeroScript::AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source,
                              int duration, const engine::Dictionary& parameters) {
    if (IsDead()) return nullptr;
    if (effect)
        effect->Init(this, std::move(source), duration, parameters, effect->ShowInUI());
    else
        ZVDebug::LogError(ZVTool::Format("{0}, Effect could not be initialized!", std::string(typeName)));
    // The attach hook and the event use the pointer that the container returns, not the argument,
    // and are skipped when it returns null.
    Effect* attached = data->AttachedEffects.AddEffect(effect);
    if (attached) {
        attached->OnEffectAttached();
        effectAdded_.Invoke(attached);
    } else {
        ZVDebug::LogError(ZVTool::Format("{0}, Effect could not be attached!", std::string(typeName)));
    }
    return attached;
}

void HeroScript::RemoveEffect(Effect* effect, bool removeUncleansable) {
    Effect* removed = data->AttachedEffects.RemoveEffect(effect, removeUncleansable, !IsDead());
    if (removed) {
        removed->RemoveCreatedEffectFromSource();
        removed->OnEffectRemoved();
        const EffectType type = removed->EffectType();
        // The particle marks the end of the status, not of a single effect: with two effects of
        // one type attached, removing the first shows nothing and removing the second shows it.
        if (StatusEffects::IsStatusEffect(type) && !data->AttachedEffects.ContainsEffect(type))
            if (CoreGameController* controller = BattleLink::Of(*this)) {
                // The battle gives the disappearing particle its time before it goes on.
                CoreGameController::WaitHandle wait = controller->Wait();
                CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), StatusEffectDisappearingPath,
                                                                 Position() + engine::Vec3{0, 0, -10});
                // The callback holds its own copy of the wait handle and does not use the hero, so
                // the battle is released even if the hero is gone by then.
                ZVTool::ScheduleCallback(effectRemoveWaitTime, [wait] {
                    if (wait) wait();
                });
            }
    }
    // Sent for every call, including one where the container removed nothing.
    effectRemoved_.Invoke(effect);
}

void HeroScript::RemoveAttachedEffectsWhere(bool removeUncleansable, const std::function<bool(const Effect&)>& select) {
    // Each match goes through RemoveEffect, so it gets the same hooks and events as a single
    // removal, and the container still decides about uncleansable effects.
    for (Effect* effect : data->AttachedEffects.GetAllEffects())
        if (effect && select(*effect)) RemoveEffect(effect, removeUncleansable);
}

void HeroScript::RemoveAttachedEffects(Cleansing cleansing) {
    RemoveAttachedEffectsWhere(cleansing.removeUncleansable, [&](const Effect& effect) {
        return effect.IsBuff() ? cleansing.removeBuffs : cleansing.removeDebuffs;
    });
}

void HeroScript::RemoveAttachedStatusEffects(Cleansing cleansing) {
    // Narrower than RemoveAttachedEffects: a debuff whose type is not a status effect stays, even
    // with removeDebuffs set.
    RemoveAttachedEffectsWhere(cleansing.removeUncleansable, [&](const Effect& effect) {
        return StatusEffects::IsStatusEffect(effect.EffectType()) &&
               (effect.IsBuff() ? cleansing.removeBuffs : cleansing.removeDebuffs);
    });
}
