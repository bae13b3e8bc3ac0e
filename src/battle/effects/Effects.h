#pragma once
// The effects one carrier holds, grouped by kind: each kind keeps its list once first used
// (kinds in first-use order, each list in insertion order), an effect is held at most once,
// debuffs are refused while the carrier holds a DebuffPrevention effect, and an uncleansable
// effect leaves only when removal is forced. Counters of buffs, debuffs and their status
// kinds change by one on every accepted add and every real removal.
//
// The container keeps handles: an effect whose component is gone reads as absent.

#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "src/model/EffectType.h"

class Effect;

class Effects {
public:
    /// Adds `effect` and returns it; null for a missing effect, a debuff while DebuffPrevention
    /// is held, or one already held (logged). O(effects of its kind).
    Effect* AddEffect(Effect* effect);
    /// Removes `effect` unless it is uncleansable and `removeUncleansable` is false; returns
    /// it when it was removed. An effect not held is logged when `displayError`.
    Effect* RemoveEffect(Effect* effect, bool removeUncleansable, bool displayError);
    /// True when at least one held effect is of `effectType`. O(kinds + effects of the kind).
    bool ContainsEffect(EffectType effectType) const;
    /// The number held of `effectType`; 0 for a kind never used.
    int EffectCount(EffectType effectType) const;
    /// A new list of every held effect, kind by kind in first-use order: callers may remove
    /// effects while they walk it.
    std::vector<Effect*> GetAllEffects() const;
    /// A new list of the held effects of `effectType`, in the order they were added.
    std::vector<Effect*> GetAllEffects(EffectType effectType) const;

    bool HasBuffs() const { return buffCounter > 0; }
    bool HasDebuffs() const { return debuffCounter > 0; }
    bool HasStatusEffectBuffs() const { return statusEffectBuffCounter > 0; }
    bool HasStatusEffectDebuffs() const { return statusEffectDebuffCounter > 0; }
    /// The largest TurnsRemaining among held status-kind debuffs; 0 for none (permanent ones
    /// never win).
    int GetMaxDebuffStatusEffectTurnsRemaining() const;

    int buffCounter = 0;
    int debuffCounter = 0;
    int statusEffectBuffCounter = 0;
    int statusEffectDebuffCounter = 0;

private:
    using EffectList = std::vector<engine::Handle<Effect>>;
    EffectList* ListOf(EffectType effectType);
    const EffectList* ListOf(EffectType effectType) const;
    /// Counter change of one effect (+1 added, -1 removed).
    void Count(const Effect& effect, int step);

    std::vector<std::pair<EffectType, EffectList>> effectDictionary;
};
