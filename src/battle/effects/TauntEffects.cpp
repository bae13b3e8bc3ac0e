/*
 * Redirects enemy abilities to a taunter and keeps the matching mark on the taunted enemy. The
 * taunter's effect enters itself in Targeting's target-change list and answers its own carrier for
 * abilities of the enemies it holds; the effect on a taunted enemy remembers the taunter and takes
 * itself off when that one dies. The two never call each other, so their creator has to lay both.
 * In the taunter's effect, hooked_ ties Init, OnEffectRemoved and OnDestroy together: the list is
 * joined in Init and left by whichever ending comes first.
 */
#include "src/battle/effects/TauntEffects.h"

#include <algorithm>

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"

void RegisterTauntEffectClasses() {
    Effect::RegisterClass<TauntingEffect>();
    Effect::RegisterClass<TauntedEffect>();
}

// ---------------------------------------------------------------------------------------
// TauntingEffect

engine::Value TauntingEffect::MakeTargetsParameter(const std::vector<EnemyScript*>& enemies) {
    // Shared ownership lets the engine Value carry the object; Init gets it back only by asking
    // for this same type.
    auto targets = std::make_shared<TauntTargets>();
    for (EnemyScript* enemy : enemies) targets->enemies.emplace_back(enemy);
    return engine::Value::FromObject(std::move(targets));
}

void TauntingEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // A missing key or an object of another type leaves TauntedTargets as it was. The list is
    // copied, so later changes to the parameter object do not reach the effect.
    if (const engine::Value* given = Parameters().Find(TargetsKey))
        if (const std::shared_ptr<TauntTargets> targets = given->TryGetObject<TauntTargets>())
            TauntedTargets = targets->enemies;
    // Joined even with no enemies yet, so those added to TauntedTargets later count without
    // hooking again.
    Targeting::AddToTargetChangeSkillList(BattleLink::Of(*this), this);
    hooked_ = true;
}

void TauntingEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    if (hooked_) Targeting::RemoveFromTargetChangeSkillList(BattleLink::Of(*this), this);
    hooked_ = false;
}

void TauntingEffect::OnDestroy() {
    Effect::OnDestroy();
    if (GameController::isGameQuitting() || !hooked_) return;
    // Destroyed without being removed first: the hook goes, and a carrier that stays must
    // not keep a freed effect (one that goes takes its effects along).
    Targeting::RemoveFromTargetChangeSkillList(BattleLink::Of(*this), this);
    // Cleared before RemoveEffect, so that an OnEffectRemoved reached from there does not leave
    // the list a second time.
    hooked_ = false;
    if (gameObject().IsDestroyRequested()) return;
    if (IEffectable* owner = Owner()) {
        // The carrier is asked first whether it still holds this effect, as it may have dropped it
        // already.
        const std::vector<Effect*> held = owner->AttachedEffects().GetAllEffects(::EffectType::Taunting);
        if (std::find(held.begin(), held.end(), this) != held.end()) owner->RemoveEffect(this, true);
    }
}

bool TauntingEffect::IsTaunting(const EnemyScript* enemy) const {
    // Null is refused first, so that it cannot be matched with a handle whose enemy is gone.
    return enemy && std::any_of(TauntedTargets.begin(), TauntedTargets.end(),
                                [enemy](const engine::Handle<EnemyScript>& taunted) { return taunted == enemy; });
}

ITarget* TauntingEffect::ChangeTargetByEnemyAbility(ITarget* /*target*/, EnemyAbility* enemyAbility) {
    // Null means "no change" to the caller. With A and B taunted, an ability of A gets the carrier
    // and one of C gets null, whatever target was picked before.
    if (!enemyAbility || !IsTaunting(enemyAbility->Owner)) return nullptr;
    return dynamic_cast<ITarget*>(Owner());
}

std::string TauntingEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString(std::string(effectDescKeyPrefix) + "Taunting");
}

// ---------------------------------------------------------------------------------------
// TauntedEffect

void TauntedEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                         bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // Read back through GetSource, since the parameter was moved into the base Init.
    const Source* from = GetSource().get();
    // At most one of the two handles is set. With any other kind of source both stay empty, and no
    // death ends the taunt early.
    if (const auto* skill = dynamic_cast<const HeroSkillSource*>(from))
        hero = skill->HeroScript;
    else if (const auto* ability = dynamic_cast<const EnemyAbilitySource*>(from))
        enemy = ability->Enemy;
}

void TauntedEffect::OnHeroDeath(HeroScript* died) {
    if (died && hero == died) EndTaunt();
}

void TauntedEffect::OnEnemyDestroyed(EnemyScript* destroyed, const SourcePtr& /*source*/) {
    if (destroyed && enemy == destroyed) EndTaunt();
}

void TauntedEffect::EndTaunt() {
    // Last step here and in both callers, so nothing reads the effect after it was taken off.
    if (IEffectable* owner = Owner()) owner->RemoveEffect(this, true);
}

std::string TauntedEffect::GetDescriptionString() const {
    std::string taunter;
    // A taunter whose handle no longer resolves counts as none and ends in the logged branch.
    if (const HeroScript* taunting = hero.Get())
        taunter = taunting->GetHeroData().LocalizedName();
    else if (const EnemyScript* taunting = enemy.Get())
        taunter = LocalizationModel::GetLocalizedString("ENEMY_NAME_" + taunting->EnemyBaseInfo().Skin());
    else {
        ZVDebug::LogError("Taunt only works with a Hero or Enemy.");
        return {};
    }
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + "Taunted", taunter);
}
