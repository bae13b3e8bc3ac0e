#pragma once
// The status door of one hero or enemy: stun, silence, root, sleep, burn, poison, acid,
// chill, pain, enraged and pushback are applied through it by kind. It picks the hero or
// enemy class of the kind, refuses what the carrier's state forbids (DebuffPrevention, the
// "ImmuneAll" and "ImmuneStatusEffects" tags), refreshes an existing status instead of
// stacking it when asked, cleanses, and answers the status questions of movement, abilities,
// skills and healing.
//
// The kinds' classes register themselves with the effect registry; a kind whose class is not
// registered yet attaches nothing.

#include <memory>
#include <string_view>

#include "src/battle/effects/Effect.h"
#include "src/model/EffectType.h"

class IEffectable;
class Source;

class StatusEffects {
public:
    using SourcePtr = std::shared_ptr<Source>;

    /// The manager of `owner`, a hero or an enemy (asserted), which outlives it.
    explicit StatusEffects(IEffectable* owner);
    virtual ~StatusEffects() = default;

    /// The fifteen status kinds in their fixed order (Stun first, Enraged last).
    static const std::vector<EffectType>& StatusEffectsTypes();
    static bool IsStatusEffect(EffectType effectType);
    /// Stun, Silence and Sleep: the kinds that switch off skills and abilities.
    static bool IsStunOrSilenceEffect(EffectType effectType);
    /// The class the manager creates for `effectType` on an enemy (`forEnemy`) or a hero;
    /// empty when the kind is refused for that carrier.
    static std::string_view StatusEffectClass(EffectType effectType, bool forEnemy);

    /// Applies a status: the new or refreshed effect, or null when refused (None, debuff
    /// prevention, immunity: silently; a kind the carrier has no class for: logged "Bad
    /// effectType passed into AddStatusEffect"). Writes "DisableCooldownOnFirstTurn" into
    /// `parameters` (forced true on a hero when an enemy or its ability is the source).
    virtual Effect* AddStatusEffect(const SourcePtr& source, int duration, EffectType effectType,
                                    StatusEffectOptions options, EffectParameters parameters);
    /// The first held effect of the kind, its count raised to `duration` when that is more
    /// (permanent, -1, counts as the most: a permanent one stays permanent); null when none is
    /// held. Only the count (and the first-turn flag) changes.
    Effect* RefreshEffect(int duration, EffectType effectType, const engine::Dictionary& parameters);
    /// Removes, through the carrier, every held effect of each status kind (in the fixed
    /// order); uncleansable ones stay.
    void CleanseStatusEffects();
    bool HasEffect(EffectType effectType) const;

    bool IsStunned() const { return HasEffect(EffectType::Stun) || HasEffect(EffectType::Sleep); }
    bool IsSleeping() const { return HasEffect(EffectType::Sleep); }
    bool IsSilenced() const { return HasEffect(EffectType::Silence); }
    /// Rooted (a pushback reports Root).
    bool IsImmobile() const { return HasEffect(EffectType::Root); }
    bool IsPoisoned() const { return HasEffect(EffectType::Poison); }
    bool IsChilled() const { return HasEffect(EffectType::Chilled) || HasEffect(EffectType::ArcherChilled); }
    bool IsHeroAimerDisabled() const { return HasEffect(EffectType::HeroAimerDisable); }
    bool IsBurnt() const { return HasEffect(EffectType::Burn); }
    bool IsAcid() const { return HasEffect(EffectType::Acid) || HasEffect(EffectType::ArcherAcid); }
    bool IsIntangible() const { return HasEffect(EffectType::Intangible); }
    bool IsEnraged() const { return HasEffect(EffectType::Enraged); }
    bool IsOnMoveAllowed() const { return !IsSleeping() && !HasEffect(EffectType::Stun) && !IsImmobile(); }

    IEffectable* const Owner;

private:
    bool ownerIsEnemy_ = false;
};
