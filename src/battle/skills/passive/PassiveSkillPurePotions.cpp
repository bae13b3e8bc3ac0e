/*
 * Drives a free ingredient and the potion bonuses from one question: how many whole portions of an
 * ingredient the hero's mixer holds. Init readies the countdown and the buff parameters, then
 * OnGameStart looks up the mixer, which the later calls reach through a handle. IsPurityActive
 * gates the turn countdown, the bottle marks, the bonuses and the tooltips. UnitCount reads the
 * mixer afresh on each call, so nothing about purity is stored here and the answers follow the
 * bottle as it fills and empties.
 */
#include "src/battle/skills/passive/PassiveSkillPurePotions.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/MasterMixerBottle.h"
#include "src/battle/skills/active/MasterMixerSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BonusType.h"

namespace {

constexpr std::string_view kClass = "PassiveSkillPurePotions";

std::string Shown(int value) { return HeroSkill::FormatSkillValueForDisplay(float(value), true); }

// A missing dictionary and a missing key both give 0. The heal and its tooltip read the amount
// through here, so they agree on it.
float FullHealAmount(const engine::Dictionary* supplementaryValues) {
    if (!supplementaryValues) return 0;
    return ZVTool::GetValueOrDefault(PassiveSkillPurePotions::PassiveSkillPurePotionsTags::FULL_HEAL_AMOUNT,
                                     *supplementaryValues, 0.0f);
}

}  // namespace

void PassiveSkillPurePotions::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The countdown starts full: with a cooldown of 3 it goes 2, 1, 0, and the first free
    // ingredient comes on the third active player turn.
    currentCooldown = cooldown;
    // UnitCount divides by this number, so it has to be at least 1 before the mixer is first
    // asked. A value of 0 or less is logged and raised to 1, which makes each single ingredient a
    // unit.
    if (activationCount < 1) {
        ZVDebug::LogError(ZVTool::Format("Activation count of {0} must be a positive integer (was {1}).", kClass,
                                         activationCount));
        activationCount = 1;
    }
    // Only the bonus type is fixed here. The amount depends on the bottle and is written when a
    // Red potion triggers.
    ballBuffParams = engine::Dictionary{};
    ballBuffParams.Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::StartingBalls));
    PassiveSkillKit::InitBadge(Owner, SkillID);
}

ActiveSkillMasterMixer* PassiveSkillPurePotions::Mixer() const { return activeSkillMasterMixer.Get(); }

void PassiveSkillPurePotions::OnGameStart() {
    HeroSkill::OnGameStart();
    // Cleared first, so that a hero without a mixer does not keep the one found at an earlier
    // start.
    activeSkillMasterMixer = {};
    if (Owner)
        for (ActiveSkill* skill : Owner->ActiveSkills())
            if (auto* mixer = dynamic_cast<ActiveSkillMasterMixer*>(skill)) {
                activeSkillMasterMixer = engine::Handle<ActiveSkillMasterMixer>(mixer);
                break;
            }
    // The flag records what was found at the start. IsPurityActive also resolves the handle, so a
    // mixer that goes away later switches purity off too.
    hasMasterMixerActive = static_cast<bool>(activeSkillMasterMixer);
    if (hasMasterMixerActive) TryEnablePassiveSkill();
}

// The switching rule of the base knows nothing of the mixer, so "active" is asked here.
bool PassiveSkillPurePotions::IsPurityActive() const { return IsPassiveActive() && hasMasterMixerActive && Mixer(); }

// The countdown stands still on turns when purity is not active, because the check comes before
// the decrement.
void PassiveSkillPurePotions::OnTurnStartPlayer() {
    HeroSkill::OnTurnStartPlayer();
    if (!IsPurityActive()) return;
    ActiveSkillMasterMixer* mixer = Mixer();
    // Below 0 the ingredient waits for the first turn the bottle has room.
    if (--currentCooldown > 0 || !mixer->CanPassivelyAddIngredient()) return;
    mixer->AddCurrentIngredient();
    // Set back to the full cooldown rather than increased by it, so turns spent waiting for room
    // are not made up: a countdown that reached -2 still restarts at 3 when the cooldown is 3.
    currentCooldown = cooldown;
    SignalPassiveActivated();
}

// Integer division drops the remainder: 5 held with an activation count of 2 make 2 units, and 1
// held makes none. Without a mixer the count is 0.
int PassiveSkillPurePotions::UnitCount(Ingredient ingredient) const {
    const ActiveSkillMasterMixer* mixer = Mixer();
    return mixer ? mixer->Count(ingredient) / activationCount : 0;
}

bool PassiveSkillPurePotions::IsPotionIngredientPure(Ingredient ingredient) const {
    return IsPurityActive() && UnitCount(ingredient) > 0;
}

bool PassiveSkillPurePotions::IsAnyPotionIngredientPure() const {
    if (!IsPurityActive()) return false;
    for (Ingredient ingredient : ActiveSkillMasterMixer::IngredientsList)
        if (IsPotionIngredientPure(ingredient)) return true;
    return false;
}

void PassiveSkillPurePotions::SetPotionPurityVisuals() const {
    if (!IsPurityActive()) return;
    ActiveSkillMasterMixer* mixer = Mixer();
    MasterMixerBottleScript* bottle = mixer->MasterMixerBottle();
    if (!bottle) return;
    // A held ingredient is passed on with false as well as true, which clears the mark of one that
    // has dropped below a whole unit. Ingredients with a count of 0 are left alone.
    for (Ingredient ingredient : ActiveSkillMasterMixer::IngredientsList)
        if (mixer->Count(ingredient) > 0) bottle->SetPotionPurityVisuals(ingredient, IsPotionIngredientPure(ingredient));
}

bool PassiveSkillPurePotions::TryTriggerPotionPassive(HeroScript* hero, Ingredient ingredient,
                                                      const engine::Dictionary* supplementaryValues) {
    if (!IsPurityActive() || !hero) return false;
    const int units = UnitCount(ingredient);
    if (units == 0) return false;
    switch (ingredient) {
    case Ingredient::Red:
        // Units scale the amount but not the duration: a ball bonus of 2 with 3 units gives 6
        // balls. The member dictionary is reused, so the amount is overwritten at each trigger.
        ballBuffParams.Set(BuffEffectScript::AmountKey, ballBonus * units);
        Effect::CreateEffect(BuffEffectScript::ClassName,
                             EffectRequest{.target = hero,
                                           .source = Source,
                                           .duration = duration,
                                           .removeOnSourceKilled = false,
                                           .parameters = PassiveSkillKit::CopyOf(ballBuffParams)});
        return true;
    case Ingredient::Yellow: {
        // The heal does not grow with the units. It is what the caller supplies, and without a
        // supplied amount it is 0.
        const float heal = FullHealAmount(supplementaryValues);
        if (hero->IsDead())
            hero->ResurrectHero(Source, heal);
        else
            hero->Heal(heal, Source);
        return true;
    }
    case Ingredient::Blue:
        // The loop walks a copy of the list, so a change to the hero's skills during a reduction
        // cannot upset the iteration. A hero with no active skills still counts as served and
        // returns true.
        for (ActiveSkill* skill : std::vector<ActiveSkill*>(hero->ActiveSkills()))
            skill->ReduceCooldown(cooldownReduction * units, std::string(PURE_POTIONS_HOURGLASS), false);
        return true;
    }
    // Each handled colour returns inside the switch, so only an ingredient without a case gets
    // here. A new ingredient needs a case here and in GetTooltipLocalization.
    ZVDebug::LogError(ZVTool::Format("Ingredient {0} is not supported in {1}.", int(ingredient), kClass));
    return false;
}

std::optional<std::string> PassiveSkillPurePotions::GetTooltipLocalization(
    Ingredient ingredient, const engine::Dictionary* supplementaryValues) const {
    if (!IsPotionIngredientPure(ingredient)) return std::nullopt;
    // The same products as in TryTriggerPotionPassive, so the text tells what the potion would
    // give with the bottle as it is now. A change to one formula has to be made in the other.
    const int units = UnitCount(ingredient);
    const std::string key =
        ActiveSkillMasterMixer::TOOLTIP_LOCALIZATION_KEY_PREFIX + ZVTool::GetEnumString(ingredient) + "Passive";
    switch (ingredient) {
    case Ingredient::Red:
        return LocalizationModel::GetFormattedString(key, Shown(ballBonus * units), Shown(duration));
    case Ingredient::Yellow:
        return LocalizationModel::GetFormattedString(
            key, HeroSkill::FormatSkillValueForDisplay(FullHealAmount(supplementaryValues), true));
    case Ingredient::Blue:
        return LocalizationModel::GetFormattedString(key, Shown(cooldownReduction * units));
    }
    ZVDebug::LogError(ZVTool::Format("Ingredient {0} not handled by {1} in {2}.", int(ingredient),
                                     "GetTooltipLocalization", kClass));
    return std::nullopt;
}

void PassiveSkillPurePotions::SignalPassiveActivated() const { PassiveSkillKit::PulseBadge(Owner); }

std::string PassiveSkillPurePotions::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                            const HeroData*, const HeroScript*) {
    // Reads the given parameters and no skill instance, so the text can be made without a battle.
    // A missing key shows as 0.
    const auto value = [&parameters](std::string_view key) {
        return Shown(ZVTool::GetValueOrDefault(key, parameters, 0));
    };
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillPurePotions", value("Cooldown"),
                                                 value("ActivationCount"), value("CooldownReduction"),
                                                 value("BallBonus"), value("Duration"));
}
