/*
 * Decides whether a status may land on a hero or an enemy, which class stands for it, and whether
 * one already held is prolonged instead of joined by another. AddStatusEffect checks immunity
 * first, then finds the class, and ends in either RefreshEffect or Effect::CreateEffect. No list
 * of held statuses is kept here: queries, refresh and cleanse all read the owner's attached
 * effects.
 */
#include "src/battle/effects/StatusEffects.h"

#include <algorithm>
#include <cassert>

#include "src/battle/board/Source.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/ITarget.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

// The names are resolved at run time by Effect::CreateEffect, so the compiler does not notice a
// misspelt one.
struct StatusClass {
    EffectType type;
    std::string_view enemy;  // empty: refused on an enemy
    std::string_view hero;   // empty: refused on a hero
};

// Acid and ArcherAcid differ on heroes only; on an enemy both create the same class.
constexpr StatusClass kStatusClasses[] = {
    {EffectType::Enraged, "EnemyEnragedEffect", "HeroEnragedEffect"},
    {EffectType::ArcherAcid, "EnemyAcidEffect", "HeroArcherAcidEffect"},
    {EffectType::Acid, "EnemyAcidEffect", "HeroAcidEffect"},
    {EffectType::Burn, "EnemyBurnEffect", "HeroBurnEffect"},
    {EffectType::ArcherChilled, "", "HeroArcherChilledEffect"},
    {EffectType::Chilled, "", "HeroChilledEffect"},
    {EffectType::MoltenBurn, "EnemyMoltenBurnEffect", ""},
    {EffectType::EnemyPushback, "EnemyPushbackEffect", ""},
    {EffectType::Poison, "EnemyPoisonEffect", "HeroPoisonEffect"},
    {EffectType::Stun, "EnemyStunEffect", "HeroStunEffect"},
    {EffectType::Silence, "EnemySilenceEffect", "HeroSilenceEffect"},
    {EffectType::Root, "EnemyRootEffect", "HeroRootEffect"},
    {EffectType::Pain, "", "HeroPainEffect"},
    {EffectType::Sleep, "", "HeroSleepEffect"},
};

// A null source counts as not coming from an enemy.
bool IsEnemyOrItsAbility(const Source* source) {
    return source && (source->SourceType() == SourceType::Enemy || source->SourceType() == SourceType::EnemyAbility);
}

}  // namespace

// The side is settled once, by casts on the live object. An owner must not build this from the
// constructor of one of its base classes, where the cast cannot yet see the hero or enemy.
StatusEffects::StatusEffects(IEffectable* owner) : Owner(owner) {
    ownerIsEnemy_ = dynamic_cast<EnemyScript*>(owner) != nullptr;
    assert((ownerIsEnemy_ || dynamic_cast<HeroScript*>(owner)) && "StatusEffects: the owner is a hero or an enemy");
}

// Independent of kStatusClasses: a kind listed here is cleansed and counts as a status even
// without a row there, as with HeroAimerDisable and Dispersion. The order is the order of
// cleansing.
const std::vector<EffectType>& StatusEffects::StatusEffectsTypes() {
    static const std::vector<EffectType> types = {
        EffectType::Stun,          EffectType::Silence, EffectType::Root,  EffectType::Burn,
        EffectType::Poison,        EffectType::Chilled, EffectType::ArcherChilled, EffectType::Acid,
        EffectType::ArcherAcid,    EffectType::HeroAimerDisable, EffectType::Pain, EffectType::Sleep,
        EffectType::MoltenBurn,    EffectType::Dispersion, EffectType::Enraged};
    return types;
}

bool StatusEffects::IsStatusEffect(EffectType effectType) {
    const auto& types = StatusEffectsTypes();
    return std::find(types.begin(), types.end(), effectType) != types.end();
}

// Sleep belongs here because a sleeping hero is a stunned one, though it reports a kind of its
// own.
bool StatusEffects::IsStunOrSilenceEffect(EffectType effectType) {
    return effectType == EffectType::Stun || effectType == EffectType::Silence || effectType == EffectType::Sleep;
}

// Empty both for a kind without a row and for one refused on this side, such as Chilled on an
// enemy; the caller treats the two alike.
std::string_view StatusEffects::StatusEffectClass(EffectType effectType, bool forEnemy) {
    for (const StatusClass& row : kStatusClasses)
        if (row.type == effectType) return forEnemy ? row.enemy : row.hero;
    return {};
}

bool StatusEffects::HasEffect(EffectType effectType) const { return Owner->AttachedEffects().ContainsEffect(effectType); }

// Null means that nothing was added. Immunity refuses silently, while a kind the carrier's side
// cannot have is logged as an error.
Effect* StatusEffects::AddStatusEffect(const SourcePtr& source, int duration, EffectType effectType,
                                       StatusEffectOptions options, EffectParameters parameters) {
    if (effectType == EffectType::None) return nullptr;
    if (HasEffect(EffectType::DebuffPrevention)) return nullptr;
    if (auto* target = dynamic_cast<ITarget*>(Owner)) {
        const ITarget::TagSet& tags = target->Tags();
        if (tags.contains("ImmuneAll") || tags.contains("ImmuneStatusEffects")) return nullptr;
    }
    if (!parameters) parameters = std::make_shared<engine::Dictionary>();
    // A hero stunned during the enemy turn keeps its full count through the turn end after it.
    if (!ownerIsEnemy_ && IsEnemyOrItsAbility(source.get())) options.disableCooldownOnFirstTurn = true;
    const std::string_view effectClass = StatusEffectClass(effectType, ownerIsEnemy_);
    if (effectClass.empty()) {
        ZVDebug::LogError("Bad effectType passed into AddStatusEffect");
        return nullptr;
    }
    // Writes into the caller's own dictionary when one was passed, so a dictionary reused for
    // several targets carries the flag of the latest call.
    parameters->Set(Effect::DisableCooldownOnFirstTurnKey, options.disableCooldownOnFirstTurn);
    // Without refreshEffect a second status of the same kind is created beside the first. A
    // refresh passes on only the duration and the cooldown flag; the new source and other
    // parameters are dropped.
    if (options.refreshEffect && HasEffect(effectType)) return RefreshEffect(duration, effectType, *parameters);
    return Effect::CreateEffect(
        effectClass, {.target = Owner, .source = source, .duration = duration, .parameters = std::move(parameters)});
}

// Prolongs the first held effect of the kind and never shortens it: 3 turns left refreshed with 2
// stay 3, 1 refreshed with 2 becomes 2, and 2 refreshed with -1 becomes permanent.
Effect* StatusEffects::RefreshEffect(int duration, EffectType effectType, const engine::Dictionary& parameters) {
    const std::vector<Effect*> held = Owner->AttachedEffects().GetAllEffects(effectType);
    if (held.empty()) return nullptr;
    Effect* effect = held.front();
    // Permanent (-1) is the longest count of all: a permanent status stays so, and a
    // permanent refresh makes it so.
    const int count = effect->TurnsRemaining < 0 || duration < 0 ? -1 : std::max(effect->TurnsRemaining, duration);
    // The flag is taken over only if the new duration is at least what is left. Refreshing 3 turns
    // with 2 keeps the old count, so the old cooldown goes on as well; refreshing 1 with 2 sets
    // the flag.
    if (ZVTool::GetValueOrDefault(Effect::DisableCooldownOnFirstTurnKey, parameters, false) &&
        !effect->IsCooldownDisabledOnFirstTurn && duration >= effect->TurnsRemaining)
        effect->IsCooldownDisabledOnFirstTurn = true;
    effect->SetDuration(count);
    return effect;
}

void StatusEffects::CleanseStatusEffects() {
    // The first effect of each kind: a stacked status loses one of its stack per cleanse.
    for (EffectType type : StatusEffectsTypes()) {
        // Asked afresh for each kind, since a removal just made may have changed what the owner
        // holds.
        const std::vector<Effect*> held = Owner->AttachedEffects().GetAllEffects(type);
        if (!held.empty()) Owner->RemoveEffect(held.front(), false);
    }
}
