/*
 * Keeps a carrier's effects as handles in one list per kind, next to four running counters.
 * AddEffect and RemoveEffect are the two ways in and out; both find the list through ListOf and
 * adjust the counters through Count, so the counters move only with an accepted add or a real
 * removal. The queries walk the lists and skip handles whose effect is gone. Nothing here binds,
 * attaches or ends an effect: the caller acts on the pointer it gets back, where null means
 * nothing changed.
 */
#include "src/battle/effects/Effects.h"

#include <algorithm>

#include "src/battle/effects/Effect.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/foundation/ZVDebug.h"

// Null means the kind was never used; a kind whose effects have all left still has its empty list.
// The pointer goes into a vector element, so adding a new kind can invalidate it.
Effects::EffectList* Effects::ListOf(EffectType effectType) {
    for (auto& [type, list] : effectDictionary)
        if (type == effectType) return &list;
    return nullptr;
}

const Effects::EffectList* Effects::ListOf(EffectType effectType) const {
    // Casting const away is sound because the other overload only reads.
    return const_cast<Effects*>(this)->ListOf(effectType);
}

// IsBuff and EffectType must answer the same at removal as they did at the add, or the step back
// lands on a different counter.
void Effects::Count(const Effect& effect, int step) {
    const bool status = StatusEffects::IsStatusEffect(effect.EffectType());
    if (effect.IsBuff()) {
        buffCounter += step;
        if (status) statusEffectBuffCounter += step;
    } else {
        debuffCounter += step;
        if (status) statusEffectDebuffCounter += step;
    }
}

Effect* Effects::AddEffect(Effect* effect) {
    if (!effect) return nullptr;
    // Only the incoming debuff is turned away; debuffs already held stay when DebuffPrevention
    // arrives.
    if (!effect->IsBuff() && ContainsEffect(EffectType::DebuffPrevention)) return nullptr;
    EffectList* list = ListOf(effect->EffectType());
    if (!list) list = &effectDictionary.emplace_back(effect->EffectType(), EffectList{}).second;
    if (std::any_of(list->begin(), list->end(), [effect](const auto& held) { return held.Get() == effect; })) {
        ZVDebug::LogError("Trying to add the exact same effect object twice to the same IEffectable!", effect);
        return nullptr;
    }
    list->emplace_back(effect);
    Count(*effect, +1);
    return effect;
}

Effect* Effects::RemoveEffect(Effect* effect, bool removeUncleansable, bool displayError) {
    if (!effect) return nullptr;
    EffectList* list = ListOf(effect->EffectType());
    auto found = list ? std::find_if(list->begin(), list->end(), [effect](const auto& held) { return held.Get() == effect; })
                      : EffectList::iterator();
    // The default iterator made for a missing list is never compared, because the null test comes
    // first.
    if (!list || found == list->end()) {
        if (displayError) ZVDebug::LogError("Trying to remove an effect that was not added!", effect);
        return nullptr;
    }
    // Tested after the search, so an effect that isn't held is reported even when it is also
    // uncleansable; this refusal itself is silent.
    if (!effect->IsCleansable() && !removeUncleansable) return nullptr;
    list->erase(found);
    Count(*effect, -1);
    return effect;
}

bool Effects::ContainsEffect(EffectType effectType) const { return EffectCount(effectType) > 0; }

int Effects::EffectCount(EffectType effectType) const {
    const EffectList* list = ListOf(effectType);
    return list ? int(std::count_if(list->begin(), list->end(), [](const auto& held) { return bool(held); })) : 0;
}

std::vector<Effect*> Effects::GetAllEffects() const {
    std::vector<Effect*> out;
    for (const auto& [type, list] : effectDictionary)
        for (const auto& held : list)
            if (Effect* effect = held.Get()) out.push_back(effect);
    return out;
}

std::vector<Effect*> Effects::GetAllEffects(EffectType effectType) const {
    std::vector<Effect*> out;
    if (const EffectList* list = ListOf(effectType))
        for (const auto& held : *list)
            if (Effect* effect = held.Get()) out.push_back(effect);
    return out;
}

int Effects::GetMaxDebuffStatusEffectTurnsRemaining() const {
    int most = 0;
    for (Effect* effect : GetAllEffects())
        if (!effect->IsBuff() && StatusEffects::IsStatusEffect(effect->EffectType()))
            most = std::max(most, effect->TurnsRemaining);
    return most;
}
