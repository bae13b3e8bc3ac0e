/*
 * Lowers or undoes lethal hero damage through the hero's own delegates. The two prevention effects
 * subscribe to the pre-hit delegate in Init and rewrite the damage in the TargetHitInfo, so later
 * steps of that hit work with the capped number. The resurrection acts after the death: its Init
 * only hands charges to a component on the hero's object, whose death subscription spends them.
 * Each Init casts the carrier to HeroScript, so another kind of carrier gets neither handler nor
 * charges.
 */
#include "src/battle/effects/DeathPreventionEffects.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"

namespace {

/// Seconds the resurrection's visual plays.
constexpr float kVisualSeconds = 2;

/// Whether the hit came from an acid or damage-over-time tick.
bool IsDamageOverTimeTick(const Source* source) {
    // A null source, a source of another kind and an effect that is already gone all end as false,
    // so such hits are never capped.
    const auto* effectSource = dynamic_cast<const EffectSource*>(source);
    const Effect* effect = effectSource ? effectSource->Effect.Get() : nullptr;
    if (!effect) return false;
    // The kind decides, not the base class: HeroPainEffect derives from DamageOverTimeEffect but
    // answers Pain, so its ticks do not count here.
    const EffectType type = effect->EffectType();
    return type == EffectType::DamageOverTime || type == EffectType::ArcherAcid || type == EffectType::Acid;
}

}  // namespace

void RegisterDeathPreventionEffectClasses() {
    Effect::RegisterClass<PreventDeathEffectScript>();
    Effect::RegisterClass<PreventDoTDeathEffectScript>();
    Effect::RegisterClass<ResurrectionEffect>();
}

// ---- prevent death --------------------------------------------------------------------------

std::string PreventDeathEffectScript::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_PreventDeath");
}

void PreventDeathEffectScript::Init(IEffectable* owner, SourcePtr source, int duration,
                                    const engine::Dictionary& parameters, bool showInUI) {
    // The base call comes first because Owner() is null until it has stored the carrier.
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    if (auto* hero = dynamic_cast<HeroScript*>(Owner()))
        preHit_ = hero->HeroPreHitDelegate.Subscribe(
            [this](HeroScript* damaged, TargetHitInfo& hitInfo, const SourcePtr&) { OnPreHit(damaged, hitInfo); });
}

// The base clears only the battle event subscriptions. The pre-hit handler captures this, so it
// has to be dropped here as well, before the effect is destroyed.
void PreventDeathEffectScript::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    preHit_.Reset();
}

// Damage equal to the current HP already counts as lethal. With 40 HP, a hit of 55 is cut to 39.9,
// which leaves 0.1, while a hit of 30 passes unchanged.
void PreventDeathEffectScript::OnPreHit(HeroScript* hero, TargetHitInfo& hitInfo) {
    if (hasTriggered && !HasDeathImmunity) return;
    if (!hero || hitInfo.DamageDealt() < hero->CurrentHP()) return;
    hitInfo.SetDamageDealt(hero->CurrentHP() - MIN_HP);
    // The cap is applied before this test, so further lethal hits during the immunity are capped
    // too, but show no second text.
    if (hasTriggered) return;
    hasTriggered = HasDeathImmunity = true;
    AnimTextGenerator::Generate(ImmunityText, AnimTextGenerator::TextType::MissedText,
                                hero->Position() + ZVConst::ParticleSystemZOffset);
}

// ---- prevent damage-over-time death ---------------------------------------------------------

std::string PreventDoTDeathEffectScript::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_PreventDoTDeath");
}

void PreventDoTDeathEffectScript::Init(IEffectable* owner, SourcePtr source, int duration,
                                       const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    if (auto* hero = dynamic_cast<HeroScript*>(Owner()))
        preHit_ = hero->HeroPreHitDelegate.Subscribe(
            [](HeroScript* damaged, TargetHitInfo& hitInfo, const SourcePtr& from) {
                // No state is kept, so every lethal tick is capped while the effect is attached.
                // With 3 HP, a tick of 5 becomes 2.9.
                if (damaged && IsDamageOverTimeTick(from.get()) && hitInfo.DamageDealt() >= damaged->CurrentHP())
                    hitInfo.SetDamageDealt(damaged->CurrentHP() - MIN_HP);
            });
}

void PreventDoTDeathEffectScript::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    preHit_.Reset();
}

// ---- resurrection ---------------------------------------------------------------------------

void ResurrectionEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                              bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    if (!hero) return;
    // The source argument was moved into the base call, hence GetSource() here.
    ResurrectionCharges::Of(*hero).Add(ZVTool::GetValueOrDefault("Charges", Parameters(), 1),
                                       ZVTool::GetValueOrDefault("HealMult", Parameters(), 1.0f), GetSource(), this);
}

// One component serves all resurrection effects of a hero. A second one would add a second death
// handler, and one death could then spend two charges. The handler may hold the raw pointer
// because its subscription is a member of that same component.
ResurrectionCharges& ResurrectionCharges::Of(HeroScript& hero) {
    ResurrectionCharges* charges = hero.gameObject().GetComponent<ResurrectionCharges>();
    if (!charges) {
        charges = hero.gameObject().AddComponent<ResurrectionCharges>();
        charges->hero_ = &hero;
        charges->died_ = hero.HeroDiedDelegate.Subscribe([charges](HeroScript* dead) { charges->OnHeroDied(dead); });
    }
    return *charges;
}

void ResurrectionCharges::Add(int count, float healMult, std::shared_ptr<Source> source, Effect* effect) {
    // Only the count adds up; the multiplier, source and effect of the latest call win. One charge
    // at 0.5 followed by two at 0.3 gives three charges at 0.3. A negative count adds nothing.
    charges_ += std::max(count, 0);
    healMult_ = healMult;
    source_ = std::move(source);
    effect_ = effect;
}

void ResurrectionCharges::OnHeroDied(HeroScript* hero) {
    if (charges_ <= 0 || !hero || hero != hero_.Get()) return;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*hero), ResurrectionEffect::VisualPath,
                                                     hero->Position(), kVisualSeconds);
    // The charge is spent before the revival, so whatever the revival sets off sees the lowered
    // count.
    --charges_;
    hero->ResurrectHero(source_, healMult_ * hero->TrueMaxHP());
    // The handle is empty if the effect already went with the hero's death; then there is nothing
    // left to take off.
    if (Effect* effect = effect_.Get())
        if (IEffectable* owner = effect->Owner()) owner->RemoveEffect(effect, true);
}
