/*
 * Makes ranged enemy attacks miss from the hero's pre-hit delegate, and in the deflecting kind
 * answers them with a debuff. The handler asks CheckDodgeable, which filters the hit, rolls the
 * chance and calls the virtual EvasionHandler; the handler then marks the miss. The deflection
 * overrides that hook to launch a projectile whose landing calls LayDebuff. Because the landing
 * comes later, it holds both the effect and the attacker by handle.
 */
#include "src/battle/effects/DodgeEffects.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/effects/DeflectProjectile.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"

void RegisterDodgeEffectClasses() {
    Effect::RegisterClass<DodgeRangedAttacksEffect>();
    Effect::RegisterClass<DeflectRangedAttacksEffect>();
}

// ---- dodge ----------------------------------------------------------------------------------

std::string DodgeRangedAttacksEffect::GetDescriptionString() const {
    // The chance is stored as a fraction and shown as a percentage with up to two decimals: 0.125
    // gives 12.5.
    return LocalizationModel::GetFormattedString(DescriptionKey(), ZVTool::FormatNumber(activationChance * 100, "0.##"));
}

void DodgeRangedAttacksEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                    const engine::Dictionary& parameters, bool showInUI) {
    // This must precede the base Init, which calls RegisterHandlers; with heroOwner still empty,
    // no pre-hit handler would be added.
    heroOwner = dynamic_cast<HeroScript*>(owner);
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    activationChance = ZVTool::GetValueOrDefault("ActivationChance", Parameters(), 0.0f);
}

void DodgeRangedAttacksEffect::RegisterHandlers() {
    Effect::RegisterHandlers();
    // Dropping the old subscription first keeps a repeated call at one roll per hit, and at none
    // once the hero is gone.
    preHit_.Reset();
    if (HeroScript* hero = heroOwner.Get())
        preHit_ = hero->HeroPreHitDelegate.Subscribe([this](HeroScript*, TargetHitInfo& hitInfo, const SourcePtr& from) {
            if (CheckDodgeable(from, hitInfo)) hitInfo.SetDidHit(false);
        });
}

void DodgeRangedAttacksEffect::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    preHit_.Reset();
}

bool DodgeRangedAttacksEffect::CheckDodgeable(const SourcePtr& source, const TargetHitInfo& targetHitInfo) {
    if (!source || (!activateOnAlreadyDodged() && !targetHitInfo.DidHit())) return false;
    const auto* abilitySource = dynamic_cast<const EnemyAbilitySource*>(source.get());
    auto* attack = abilitySource ? dynamic_cast<EnemyAttackAbility*>(abilitySource->EnemyAbility.Get()) : nullptr;
    if (!attack || !attack->IsRangedAttack) return false;
    // The roll comes after the filters, so a hit that cannot be dodged uses up no gameplay draw.
    // At a chance of 0.25, a draw of 0.24 dodges and 0.25 does not.
    if (engine::Engine::Current().gameplayRandom().Value() >= activationChance) return false;
    if (const HeroScript* hero = heroOwner.Get())
        AnimTextGenerator::Generate(evasionLocalizationString(), AnimTextGenerator::TextType::MissedText,
                                    hero->Position() + ZVConst::ParticleSystemZOffset);
    // The hook and the listeners run before the caller sets the hit to missed, so they must not
    // expect DidHit to be false yet.
    EvasionHandler(attack);
    DodgeTriggered.Invoke();
    return true;
}

// ---- deflect --------------------------------------------------------------------------------

void DeflectRangedAttacksEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                      const engine::Dictionary& parameters, bool showInUI) {
    DodgeRangedAttacksEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    // The extra turn also keeps the debuff valid when "Duration" is missing: 0 + 1 = 1, whereas
    // Effect::Create refuses a duration of 0.
    debuffDuration = ZVTool::GetValueOrDefault("Duration", Parameters(), 0) + 1;
    damageMult = ZVTool::GetValueOrDefault("Amount", Parameters(), 1.0f);
    debuffParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageMult));
    debuffParams->Set(BuffEffectScript::AmountKey, damageMult);
}

void DeflectRangedAttacksEffect::EvasionHandler(EnemyAttackAbility* attack) {
    EnemyScript* enemy = attack ? attack->Owner : nullptr;
    HeroScript* hero = heroOwner.Get();
    if (!enemy || !hero) return;
    const engine::Vec3 start = hero->ViewParent().Position() + ZVConst::ParticleSystemZOffset;
    const engine::Vec3 end = enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    // The effect may be removed, or the attacker destroyed or dead, before the shot lands. Each
    // case is checked on arrival, and the landing then does nothing.
    auto land = [self = engine::Handle<DeflectRangedAttacksEffect>(this), target = engine::Handle<EnemyScript>(enemy)] {
        DeflectRangedAttacksEffect* effect = self.Get();
        EnemyScript* arrived = target.Get();
        if (effect && arrived && !arrived->IsDead) effect->LayDebuff(arrived);
    };
    engine::GameObject* made =
        CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this), DeflectProjectile::TemplatePath, start);
    auto* projectile = made ? made->GetComponent<DeflectProjectile>() : nullptr;
    if (!projectile) {
        // Without its arrow the deflection still turns the attack back.
        ZVDebug::LogError(std::string("The deflected arrow could not be made from ") + DeflectProjectile::TemplatePath);
        land();
        return;
    }
    projectile->LaunchProjectile(start, end, std::move(land));
}

void DeflectRangedAttacksEffect::LayDebuff(EnemyScript* enemy) {
    // Entries of enemies that no longer exist are dropped first, so the list does not grow through
    // the battle.
    std::erase_if(appliedDebuffs, [](const auto& entry) { return !entry.first; });
    auto found = std::find_if(appliedDebuffs.begin(), appliedDebuffs.end(),
                              [enemy](const auto& entry) { return entry.first.Get() == enemy; });
    // Null for a first deflection or when the earlier debuff has already run out; ReapplyEffect
    // then simply creates a new one.
    Effect* previous = found != appliedDebuffs.end() ? found->second.Get() : nullptr;
    // The dictionary is copied because Effect::Create binds the one it receives to the new effect;
    // passing debuffParams itself would make all debuffs share one.
    Effect* laid = Effect::ReapplyEffect(previous, BuffEffectScript::ClassName,
                                         {.target = enemy,
                                          .source = GetSource(),
                                          .duration = debuffDuration,
                                          .removeOnSourceKilled = true,
                                          .parameters = std::make_shared<engine::Dictionary>(*debuffParams)});
    // A refused creation stores an empty handle, which the next deflection treats as no earlier
    // debuff.
    if (found != appliedDebuffs.end())
        found->second = laid;
    else
        appliedDebuffs.emplace_back(enemy, laid);
    AudioController::PlaySound(SoundEnum::DeflectHit);
}
