#pragma once
// The master mixer brews a potion from ingredients collected in the battle. A bottle
// (MasterMixerBottleScript) floats beside its hero from the first player turn. Every player
// turn in which the skill is ready, an ingredient power-up of the bottle's colour lies on the
// board; a ball that collects it adds that ingredient at once (the bottle's picture follows
// when its trail arrives). The bottle holds "ChargeCount" ingredients, a new one pushing out
// the oldest. Used on a chosen living hero, the potion acts by the counts: each Blue gives
// the team one mana charge, the Yellows a heal over time of the skill heal x their count, the
// Reds a damage buff of "BuffDamageMult" x their count, both for "Duration" turns. Then the
// bottle empties and takes the next colour (Blue, Yellow, Red, Blue, ...). A power-up of an
// earlier colour still on the board adds its own colour when collected, so bottles mix.
//
// The owner's death empties and hides the bottle; its resurrection shows it again, empty.
//
// A potion purity passive on the same hero (PassiveSkillPurePotions) adds its bonuses: the
// mixer asks it after each ingredient, when the potion is used and when it arrives, and lets
// a potion with pure Yellow raise a dead hero.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/battle/skills/active/ActiveSkill.h"

class HeroData;
class MasterMixerBottleScript;
class PassiveSkillPurePotions;

class ActiveSkillMasterMixer : public ActiveSkill {
public:
    using Ingredient = MixerIngredient;
    static constexpr const char* BASE_PS_PATH = "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/";
    static constexpr const char* POWER_UP_ID = "PowerUpMasterMixerIngredient";
    static constexpr const char* TOOLTIP_LOCALIZATION_KEY_PREFIX = "SKILL_TOOLTIP_ActiveSkillMasterMixer_";
    static constexpr const char* ImpactPath =
        "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/MasterMixerCastImpact";
    static constexpr const char* TrailPath = "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/MasterMixerCastTrail";
    /// Seconds of the potion's flight to the chosen hero, and of the mana's.
    static constexpr float TRAIL_DURATION = 1.0f;
    static constexpr float ManaTrailSeconds = 1.0f;
    static constexpr float ImpactSeconds = 2;
    static constexpr std::array<Ingredient, 3> IngredientsList{Ingredient::Blue, Ingredient::Yellow, Ingredient::Red};
    static constexpr engine::Vec3 bottleOffset{-0.29f, -0.37f, -0.5f};
    static constexpr engine::Vec3 skillTrailOffset{0, -0.58f, -15};
    static constexpr engine::Vec3 skillImpactOffset{0, -0.58f, -16};

    /// The ingredient after `ingredient`: Blue, Yellow, Red, then Blue again.
    static Ingredient Successor(Ingredient ingredient);

    /// The base Init, the capacity ("ChargeCount", 1 with the logged error when below), the
    /// potion's parameters, the power-ups' duration and the hidden, empty bottle.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base's handlers and the owner's death and resurrection.
    void RegisterHandlers() override;
    void UnregisterHandlers() override;
    /// The cooldown step; the bottle shows at the first call; while the skill is ready an
    /// ingredient power-up of the bottle's colour appears on a free cell.
    void OnTurnStartPlayer() override;
    /// The base's test and some ingredient in the bottle.
    bool CanUseActiveSkill() const override;
    /// A living hero, or a dead one while the purity passive finds Yellow pure.
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    /// What the bottle's potion would do, per ingredient held, with the purity passive's bonus
    /// texts; empty for an empty bottle.
    std::string GetToolTipDesc() const override;
    /// "SKILL_DESC_ActiveSkillMasterMixer": ChargeCount, ManaRecover, the heal per turn,
    /// Duration, BuffDamageMult x 100, Duration.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    // ---- what the ingredient power-up asks ----

    /// The owner lives.
    bool CanActivelyAddIngredient() const;
    /// The owner lives and the bottle is not full.
    bool CanPassivelyAddIngredient() const;
    /// Counts `ingredient` in at once, pushing out the oldest from a full bottle, and has the
    /// purity passive show the bottle's purity.
    void AddIngredientValue(Ingredient ingredient);
    /// The pour's sound and layer.
    void AddIngredientVisually(Ingredient ingredient);
    /// Both, with the bottle's colour.
    void AddCurrentIngredient();

    /// The count of each ingredient in the bottle.
    int Count(Ingredient ingredient) const { return currentIngredients[size_t(ingredient)]; }
    const std::deque<Ingredient>& Queue() const { return ingredientQueue; }
    int Capacity() const { return capacity; }
    MasterMixerBottleScript* MasterMixerBottle() const;
    /// The owner's potion purity passive, or null.
    PassiveSkillPurePotions* PurityPassive() const;

    Ingredient currentBottleIngredient = Ingredient::Blue;
    int powerUpDuration = 0;
    bool isFirstTurn = true;
    EffectParameters healOverTimeParams = std::make_shared<engine::Dictionary>();
    EffectParameters ballDamageBuffParams = std::make_shared<engine::Dictionary>();
    engine::Dictionary powerUpParams;

protected:
    /// The pick of one living hero.
    void Activate() override;

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
    /// The potion leaves for `hero`: the mana now, the rest when the potion arrives.
    void Brew(HeroScript& hero);
    /// The potion's arrival at `hero`: Yellow, then Blue, then Red act, then the completion.
    void PotionActs(HeroScript& hero);
    void EmptyTheBottle();
    /// The skill heal for `count` Yellows.
    float YellowHeal(int count) const;
    void OnOwnerDied(HeroScript* hero);
    void OnOwnerResurrected(HeroScript* hero);

    int capacity = 1;
    std::deque<Ingredient> ingredientQueue;
    std::array<int, 3> currentIngredients{};
    engine::Handle<MasterMixerBottleScript> bottle_;
    engine::Subscription heroDied_, heroResurrected_;
};

/// Registers the skill with the skill registry and the description look-up.
void RegisterMasterMixerSkillClass();
/// Registers the bottle's, the potion's and the ingredients' templates; each run calls it.
void RegisterMasterMixerTemplates();
