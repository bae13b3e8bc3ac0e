/*
 * Two effects heal heroes in opposite ways. One acts when a player-turn hook calls it and heals
 * its own carrier directly. The other waits for its carrier's damage event and sends the heal
 * along with projectiles, so the health arrives later than the hit. Both take their settings in
 * Init, and the second also fixes its targets and subscribes there, which UnregisterHandlers
 * undoes.
 */
#include "src/battle/effects/HealEffects.h"

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"

void RegisterHealEffectClasses() {
    Effect::RegisterClass<HealOverTimeEffectScript>();
    Effect::RegisterClass<HealHeroesOnDamageTakenEffect>();
}

// ---------------------------------------------------------------------------------------
// HealOverTimeEffectScript

void HealOverTimeEffectScript::Init(IEffectable* owner, SourcePtr source, int duration,
                                    const engine::Dictionary& parameters, bool showInUI) {
    // The base Init comes first, because the keys are read through Parameters() and not from the
    // argument.
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    healAmount = ZVTool::GetValueOrDefault(HealAmountKey, Parameters(), 0.0f);
    healEndOfTurn = ZVTool::GetValueOrDefault(HealEndOfTurnKey, Parameters(), false);
}

void HealOverTimeEffectScript::OnTurnStartPlayer() {
    // The flag opens just one of the two turn hooks, so a player turn heals once and not at both
    // ends.
    if (!healEndOfTurn) HealOwner();
}

void HealOverTimeEffectScript::OnTurnEndPlayer() {
    if (healEndOfTurn) HealOwner();
}

void HealOverTimeEffectScript::HealOwner() {
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    // Heal makes the dead and poisoned checks too; repeating them here keeps the particles from
    // playing over a refused heal.
    if (!hero || hero->IsDead() || hero->StatusEffects().IsPoisoned()) return;
    hero->Heal(healAmount, GetSource());
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     VisualPath, hero->Position(), VisualSeconds);
}

std::string HealOverTimeEffectScript::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + "HealOverTime",
                                                 ZVTool::GetShortStringHeroHP(healAmount, 10));
}

// ---------------------------------------------------------------------------------------
// HealHeroesOnDamageTakenEffect

void HealHeroesOnDamageTakenEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                         const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    healMult = ZVTool::GetValueOrDefault(HealMultKey, Parameters(), 0.0f);
    target = ZVTool::GetValueOrDefault(TargetKey, Parameters(), std::string());
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    const CoreGameController* battle = BattleLink::Of(*this);
    // Leaving here keeps the effect attached but inert: no targets are listed and no damage is
    // heard.
    if (target != OtherHeroesTarget || !hero || !battle) return;
    // Emptying the list first keeps a second Init from listing heroes twice, which would heal them
    // twice per hit.
    targets.clear();
    for (HeroScript* other : battle->AllHeroes())
        if (other != hero) targets.emplace_back(other);
    // The callback captures this, so the subscription must not outlive the effect. It passes on
    // the damage before mitigation and ignores the second amount.
    ownerDamaged_ = hero->HeroDamagedDelegate.Subscribe(
        [this](HeroScript* damaged, float preMitigatedDamage, float, const SourcePtr&) {
            OnOwnerDamaged(damaged, preMitigatedDamage);
        });
}

void HealHeroesOnDamageTakenEffect::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    // Dropping the subscription stops new volleys only; projectiles already in flight still heal,
    // since they hold nothing of this effect.
    ownerDamaged_.Reset();
}

void HealHeroesOnDamageTakenEffect::OnOwnerDamaged(HeroScript* damaged, float preMitigatedDamage) {
    // Each target gets the full amount, not a share: 40 raw damage with a healMult of 0.25 heals
    // every other hero by 10. The default healMult of 0 ends at the check below.
    const float heal = preMitigatedDamage * healMult;
    // A heal of nothing sends no projectile (and keeps the battle from waiting on one).
    if (heal <= 0) return;
    // One source serves the whole volley, and the copies held by the end actions keep it alive
    // until the last arrival.
    const auto from = std::make_shared<HeroSource>(damaged);
    for (const engine::Handle<HeroScript>& each : targets) {
        const HeroScript* healed = each.Get();
        // Targets are held by handle, so a hero that has gone since Init reads as null and is
        // passed over.
        if (!healed || !damaged) continue;
        // The end position is where the hero stands at firing. The end action copies the handle,
        // the amount and the source, and looks the hero up again on arrival, as it may vanish
        // during the flight.
        SkillUtils::FireAtHeroes({.battle = BattleLink::Of(*this),
                                  .start = damaged->Position(),
                                  .end = healed->Position(),
                                  .endAction =
                                      [each, heal, from] {
                                          // Heal refuses dead and poisoned heroes.
                                          if (HeroScript* arrived = each.Get()) arrived->Heal(heal, from);
                                      },
                                  .projectilePs = ProjectilePath});
    }
}
