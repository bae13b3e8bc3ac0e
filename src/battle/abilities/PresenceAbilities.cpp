/*
 * Toggles an enemy's intangibility, and removes an enemy whose turns have run out. The phase
 * action remembers the effect it laid through a handle, and the next action reads that handle to
 * decide between lifting it and laying a fresh one. The time-out puts its life span into the
 * cooldown and the timer during Init, and Activate later tests that timer before it kills.
 */
#include "src/battle/abilities/PresenceAbilities.h"

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/audio/AudioManager.h"

void RegisterPresenceAbilityClasses() {
    EnemyAbility::RegisterClass<PhaseAbility>();
    EnemyAbility::RegisterClass<TimeOutAbility>();
}

// ---- phase ------------------------------------------------------------------------------------

void PhaseAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyDestructAttackAbility::Init(owner, parameters);
    duration = GetValueOrDefault("Duration", 1);
}

void PhaseAbility::ActivateNormal(Action onComplete) {
    AudioManager::PlayOneSound(SoundEnum::GhostAppears);
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    Effect* laid = intangibleEffect_.Get();
    // An effect already marked for destruction counts as gone, so this action lays a new one
    // instead of lifting it.
    if (laid && !laid->IsDestroyRequested()) {
        Owner->RemoveEffect(laid, false);
        intangibleEffect_ = {};
    } else {
        Owner->RemoveAllEffectsByType(EffectType::Intangible);
        // The effect keeps the dictionary it is given and may write into it: it gets a copy.
        intangibleEffect_ = engine::Handle<Effect>(Effect::CreateEffect<::IntangibleEffect>(
            {.target = Owner,
             .source = Source,
             .duration = duration,
             .showInUI = false,
             .parameters = std::make_shared<engine::Dictionary>(Parameters)}));
    }
    // The wait is given back before the callback, so whatever onComplete starts does not run under
    // this ability's hold.
    if (wait) wait();
    if (onComplete) onComplete();
}

std::vector<AbilityDisplayInfo> PhaseAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = EnemyDestructAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAttack",
                                            LocalizationModel::GetLocalizedString("ENEMY_ABILITY_INFO_" + GetClassName()), false,
                                            float(Cooldown)));
    return rows;
}

// ---- time-out ---------------------------------------------------------------------------------

void TimeOutAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    const int lifeSpan = ParseFromParameters("Duration", 1);
    Cooldown = lifeSpan - 1;
    SetCooldownTimer(float(lifeSpan - 1));
}

void TimeOutAbility::Activate() {
    CallActivateDelegate();
    // A "Duration" of 0 starts the timer at -1, which still passes; -1 starts it at -2, which does
    // not. An owner that is already dead is not killed again.
    if (CooldownTimer() >= -1 && Owner && !Owner->IsDead) {
        Owner->ClearFromBoard();
        Owner->Kill(std::make_shared<EnemyAbilitySource>(this));
    }
    Complete();
}
