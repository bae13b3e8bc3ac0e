#pragma once
// The potion purity passive, companion of the master mixer on the same hero. Every "Cooldown"
// player turns it drops the bottle's current ingredient into the mixer for free; and an
// ingredient held "ActivationCount" times or more is pure: when the potion is given, each
// whole "ActivationCount" of pure Red adds "BallBonus" starting balls for "Duration" turns,
// pure Yellow turns the mixer's heal over time into an instant heal that also raises a dead
// hero, and pure Blue takes "CooldownReduction" turns off each of the target's active skills.
//
// The mixer asks; this skill never reaches into the mixer beyond the free ingredient. Without
// a mixer on its hero the skill never comes into force, so nothing is ever pure.

#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/Object.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class ActiveSkillMasterMixer;
class HeroData;

class PassiveSkillPurePotions final : public PassiveSkill {
public:
    using Ingredient = MixerIngredient;
    static constexpr std::string_view PURE_POTIONS_HOURGLASS = "HourglassPurePotions";
    struct PassiveSkillPurePotionsTags {
        static constexpr std::string_view FULL_HEAL_AMOUNT = "FullHealAmount";
    };

    /// The PassiveSkill initialisation, the countdown at "Cooldown", "ActivationCount" at least
    /// 1 (a smaller one is logged) and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Finds the owner's mixer and comes into force when the owner can use it.
    void OnGameStart() override;
    /// Counts down and, at 0 or below, drops the bottle's ingredient when the bottle has room.
    void OnTurnStartPlayer() override;

    /// In force and the owner has a mixer.
    bool IsPurityActive() const;
    /// The whole "ActivationCount"s of `ingredient` in the bottle now.
    int UnitCount(Ingredient ingredient) const;
    /// False while not active; else whether the bottle holds a unit of it.
    bool IsPotionIngredientPure(Ingredient ingredient) const;
    bool IsAnyPotionIngredientPure() const;
    /// While active, shows each held ingredient's purity on the bottle; otherwise the marks
    /// keep their last state.
    void SetPotionPurityVisuals() const;
    /// The bonus of a pure `ingredient` on `hero`; whether one was applied.
    bool TryTriggerPotionPassive(HeroScript* hero, Ingredient ingredient, const engine::Dictionary* supplementaryValues);
    /// The bonus text of a pure ingredient, or none.
    std::optional<std::string> GetTooltipLocalization(Ingredient ingredient,
                                                      const engine::Dictionary* supplementaryValues) const;
    /// Pulses the badge, fading to inactive.
    void SignalPassiveActivated() const;

    int CurrentCooldown() const { return currentCooldown; }
    int ActivationCountUsed() const { return activationCount; }

    /// {0} Cooldown, {1} ActivationCount, {2} CooldownReduction, {3} BallBonus, {4} Duration.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    ActiveSkillMasterMixer* Mixer() const;

    int currentCooldown = 0;
    engine::Dictionary ballBuffParams;
    engine::Handle<ActiveSkillMasterMixer> activeSkillMasterMixer;
    bool hasMasterMixerActive = false;
};
