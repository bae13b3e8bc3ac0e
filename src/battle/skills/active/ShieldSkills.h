#pragma once
// The shield skills: a chosen hero and its neighbours, up to "TargetCount" heroes, picked
// with the manual hero picker.
//
// ActiveSkillSpellShield lays one SpellShieldEffect per hero (src/battle/effects/ShieldEffects.h)
// and refills it at every cast: the maximum is the caster's maximum HP x "MaxShieldMult",
// the refill its maximum HP x "ShieldMult", both taken from the caster. A second cast on a
// shielded hero fills the same shield again; an empty shield stays until refilled.
//
// ActiveSkillMirrorShield lays a MirrorShieldEffect on each for "Duration" turns: the hero
// takes 1 - "DamageReductionMult" of its damage, and every enemy turn in which it was hit ends
// with the caster's skill damage struck on every enemy of the three columns nearest the
// shielded heroes. The strike's look plays once per column and enemy turn however many shields
// strike it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/ActiveSkill.h"

class HeroSkillBaseInfo;
class SpellShieldEffect;

/// Registers the shield skills and the effect families of the defence skills; start-up calls
/// it once.
void RegisterShieldSkillClasses();

/// The chosen living hero first, then its living neighbours (left first), the first `count`.
std::vector<ITarget*> ChosenHeroAndNeighbours(ITarget* target, int count);

class ActiveSkillSpellShield : public ActiveSkill {
public:
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    std::string GetToolTipDesc() const override;
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A living hero.
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override {
        return GetCellSelectorPropertiesForAdjacentHeroes(target);
    }

    /// The shield this skill keeps on `hero`, or null.
    SpellShieldEffect* ShieldOn(const HeroScript* hero) const;
    /// Forgets the shield of `hero` (its effect went).
    void RemoveEffectForHero(HeroScript* hero);

    /// The localized "SKILL_DESC_ActiveSkillSpellShield" of the level's parameters.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    EffectParameters effectParams = std::make_shared<engine::Dictionary>();

protected:
    void Activate() override;

private:
    struct Entry {
        engine::Handle<HeroScript> hero;
        engine::Handle<SpellShieldEffect> effect;
        engine::Subscription removed;
    };
    void OnTargetsSelected(const std::vector<ITarget*>& targets);

    std::vector<Entry> effectTable;
};

class ActiveSkillMirrorShield : public ActiveSkill {
public:
    static constexpr int COLUMNS_TARGETED = 3;
    /// Seconds the strike's look stays in its column.
    static constexpr float StrikeSeconds = 5;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// A new enemy turn: every column may show its strike again.
    void OnTurnStartEnemy() override;
    std::string GetToolTipDesc() const override;
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override {
        return GetCellSelectorPropertiesForAdjacentHeroes(target);
    }

    /// The strike's look in `column`, once per enemy turn; nothing off the board.
    void PlayDamagePSInColumn(int column);
    /// The columns of the row-0 cells nearest the shielded heroes (summed planar distance,
    /// ties in column order), at most COLUMNS_TARGETED.
    std::vector<int> ChooseColumns(const std::vector<ITarget*>& shielded) const;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    EffectParameters effectParams = std::make_shared<engine::Dictionary>();
    std::vector<bool> damagePSPlayed;

protected:
    void Activate() override;

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
    /// One flag per column of the board.
    void SizeColumnFlags();
};
