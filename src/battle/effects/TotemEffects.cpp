/*
 * Ties an effect to the totem that carries it and works out for whom that totem hits: hero, damage
 * and source all start from the totem's Creator skill. A controlled effect also reports to
 * TotemSubphaseController: it joins when attached, opens a run in Activate and closes it in
 * Complete. Two flags hold that state, registered_ for the membership and isTriggeringEffect for
 * an open run. The ending paths test and clear them, so a removal followed by destruction does not
 * report twice.
 */
#include "src/battle/effects/TotemEffects.h"

#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/TotemSubphaseController.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/effects/GroundingTotemEffect.h"
#include "src/battle/effects/LightningTotemEffect.h"
#include "src/battle/effects/SpawnTotemHeroEffect.h"
#include "src/battle/effects/StompTotemEffect.h"
#include "src/battle/effects/WindFuryTotemEffect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/ParticleBurst.h"

void RegisterTotemEffectClasses() {
    Effect::RegisterClass<GroundingTotemEffect>();
    Effect::RegisterClass<LightningTotemEffect>();
    Effect::RegisterClass<StompTotemEffect>();
    Effect::RegisterClass<WindFuryTotemEffect>();
    Effect::RegisterClass<SpawnTotemHeroEffect>();
}

namespace {

/// The looks of the stomp's shockwave and landing puff.
constexpr BurstTemplate kTotemEffectLooks[] = {
    {StompTotemEffect::tossShockwavePrefabResource,
     {"Blast", {0.95f, 0.8f, 0.5f, 0.9f}, {0.6f, 0.45f, 0.25f, 0}, 3.2f, 0.45f, 0.8f, 28}},
    {StompTotemEffect::landPrefabResource,
     {"SpawnDust", {0.8f, 0.7f, 0.5f, 1}, {0.45f, 0.35f, 0.25f, 0}, 1.4f, 0.3f, 0.5f, 14}},
};

}  // namespace

void RegisterTotemEffectTemplates() { RegisterBurstTemplates(kTotemEffectLooks); }

// ---- totem effect -----------------------------------------------------------------------------

void TotemEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                       bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // On a carrier that is no totem both members stay null, and OnEnemyDestroyed then matches
    // nothing.
    auto* totem = dynamic_cast<TotemEnemyScript*>(owner);
    totemOwner_ = engine::Handle<TotemEnemyScript>(totem);
    ownerIdentity_ = totem;
}

HeroScript* TotemEffect::TotemHero() const {
    const TotemEnemyScript* totem = TotemOwner();
    if (!totem) return nullptr;
    if (const HeroSkill* creator = totem->Creator.Get()) {
        // While the placing skill exists the search stops at HeroOwner: if both owners are missing
        // the answer is null, not some living hero.
        if (creator->Owner) return creator->Owner;
        return totem->HeroOwner.Get();
    }
    // Reached only when Creator does not resolve.
    const CoreGameController* battle = BattleLink::Of(*this);
    const std::vector<HeroScript*> living = battle ? battle->AllLivingHeroes() : std::vector<HeroScript*>{};
    return living.empty() ? nullptr : living.front();
}

float TotemEffect::TotemSkillDamage(float baseDamageMult, float damageMult, float growthRate) const {
    const HeroScript* hero = TotemHero();
    // Worked out from the hero on every call, so the result is not to be kept across changes to
    // that hero.
    return hero ? HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, hero) : 0;
}

Effect::SourcePtr TotemEffect::TotemDamageSource() const {
    // Each call builds a new source object, so two results for the same totem are different
    // pointers to the same skill.
    if (const TotemEnemyScript* totem = TotemOwner())
        if (HeroSkill* creator = totem->Creator.Get()) return std::make_shared<HeroSkillSource>(creator);
    return GetSource();
}

void TotemEffect::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& /*source*/) {
    if (enemy && enemy == ownerIdentity_) OnTotemOwnerDestroyed();
}

// Calls the most derived OnEffectRemoved; for a wind-fury totem this drops its subscriptions at
// once.
void TotemEffect::OnTotemOwnerDestroyed() { OnEffectRemoved(); }

// ---- controlled -------------------------------------------------------------------------------

void ControlledTotemEffect::Activate() {
    // Set before the event, so a totem destroyed by a listener still finds an open run and
    // completes it.
    isTriggeringEffect = true;
    if (CoreGameController* battle = BattleLink::Of(*this)) battle->Events().OnTotemUsed.Invoke(this);
}

void ControlledTotemEffect::Complete() {
    // Cleared first: if the calls below lead to the effect's destruction, OnDestroy sees no open
    // run and does not complete it again.
    isTriggeringEffect = false;
    CoreGameController* battle = BattleLink::Of(*this);
    if (TotemSubphaseController* subphase = TotemSubphaseController::Of(battle))
        subphase->IndividualEffectComplete(this);
    if (battle) battle->Events().OnTotemComplete.Invoke(this);
}

void ControlledTotemEffect::OnEffectAttached() {
    TotemEffect::OnEffectAttached();
    if (TotemSubphaseController* subphase = TotemSubphaseController::Of(BattleLink::Of(*this))) {
        subphase->SubscribeToController(this);
        // Set only when a sub-phase was found, so the endings never unsubscribe an effect that did
        // not join.
        registered_ = true;
    }
}

void ControlledTotemEffect::OnEffectRemoved() {
    TotemEffect::OnEffectRemoved();
    if (!registered_) return;
    // Cleared before the call, so a removal or destruction that follows skips the unsubscribing.
    registered_ = false;
    if (TotemSubphaseController* subphase = TotemSubphaseController::Of(BattleLink::Of(*this)))
        subphase->UnsubscribeFromController(this);
}

void ControlledTotemEffect::OnTotemOwnerDestroyed() {
    // Here the effect unregisters first and completes after, while OnDestroy completes while still
    // registered. IndividualEffectComplete therefore has to accept an effect that has already
    // left.
    OnEffectRemoved();
    if (isTriggeringEffect) Complete();
}

void ControlledTotemEffect::OnDestroy() {
    // Gone with its totem mid-run: the group does not wait for it.
    if (isTriggeringEffect) Complete();
    // Still set only when no removal ran before the destruction.
    if (registered_) {
        registered_ = false;
        if (TotemSubphaseController* subphase = TotemSubphaseController::Of(BattleLink::Of(*this)))
            subphase->UnsubscribeFromController(this);
    }
    TotemEffect::OnDestroy();
}
