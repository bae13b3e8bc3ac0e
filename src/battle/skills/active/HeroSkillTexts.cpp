// Skill values for a hero in battle or a hero record, and their display texts.

#include "src/app/LocalizationModel.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"

namespace {

// The arguments passed for this key are, in order, the base text, the percentage and the sprite
// tag; the placeholders of the localised string have to match.
constexpr std::string_view kBaseAndMultiplier = "SKILL_BASE_AND_MULTIPLIER";
constexpr std::string_view kDamageSprite = "<sprite=20>";
constexpr std::string_view kHealSprite = "<sprite=19>";
constexpr double kShortStringThreshold = 10;

/// The base text with or without the multiplier in percent, highlighted.
std::string WithMultiplier(const std::string& baseText, float multiplier, std::string_view sprite, bool showMultiplier) {
    // Without the multiplier, `multiplier` and `sprite` go unused and just the amount is
    // highlighted.
    if (!showMultiplier) return HeroSkill::FormatSkillValueForDisplay(baseText, true);
    // The multiplier is a fraction, shown as a percentage with up to two decimals: 1.5 gives 150
    // and 0.125 gives 12.5.
    const std::string text = LocalizationModel::GetFormattedString(
        kBaseAndMultiplier, baseText, ZVTool::FormatNumber(double(multiplier) * 100, "0.##"), std::string(sprite));
    return HeroSkill::FormatSkillValueForDisplay(text, true);
}

}  // namespace

float HeroSkill::GetSkillDamageAmount(float baseDamageMult, float damageMult, float growthRate,
                                      const HeroData* heroData, const HeroScript* heroScript) {
    // A hero in battle takes precedence when both sources are given: its SkillDamageMult and its
    // bonuses feed the formula, and the record is not consulted.
    if (heroScript)
        return FormulasModel::GetSkillDamageAmount(heroScript->SkillDamageMult(), baseDamageMult, damageMult,
                                                   growthRate, &heroScript->GetAllBonuses());
    if (heroData) return FormulasModel::GetSkillDamageAmount(*heroData, baseDamageMult, damageMult, growthRate);
    // With neither source the amount is 0 after a logged error, so the display texts still get a
    // number to format.
    ZVDebug::LogError("HeroSkill.GetSkillDamageAmount was invoked with both HeroData and HeroScript being null.");
    return 0;
}

// The choice of source is that of GetSkillDamageAmount, but the starting value is SkillDamageBase
// from the hero's base info rather than SkillDamageMult. The bonuses of a hero in battle are still
// passed to the formula.
float HeroSkill::GetSkillBaseDamageAmount(float baseDamageMult, float damageMult, float growthRate,
                                          const HeroData* heroData, const HeroScript* heroScript) {
    if (heroScript)
        return FormulasModel::GetSkillDamageAmount(heroScript->GetHeroData().HeroBaseInfo().SkillDamageBase(),
                                                   baseDamageMult, damageMult, growthRate,
                                                   &heroScript->GetAllBonuses());
    if (heroData) return FormulasModel::GetSkillBaseDamageAmount(*heroData, baseDamageMult, damageMult, growthRate);
    ZVDebug::LogError("HeroSkill.GetSkillBaseDamageAmount was invoked with both HeroData and HeroScript being null.");
    return 0;
}

// Heals start from the hero's MaxHP, where damage starts from SkillDamageMult. It is read at the
// call, so a later change of MaxHP needs a new call.
float HeroSkill::GetSkillHealAmount(float baseHealMult, float healMult, float growthRate, const HeroData* heroData,
                                    const HeroScript* heroScript) {
    if (heroScript)
        return FormulasModel::GetSkillHealAmount(heroScript->MaxHP(), baseHealMult, healMult, growthRate,
                                                 &heroScript->GetAllBonuses());
    if (heroData) return FormulasModel::GetSkillHealAmount(*heroData, baseHealMult, healMult, growthRate);
    ZVDebug::LogError("HeroSkill.GetSkillHealAmount was invoked with both HeroData and HeroScript being null.");
    return 0;
}

// The amount comes from all three factors, while the percentage beside it is `damageMult` alone.
// With a `damageMult` of 0.5 and `showMultiplier` set, the percentage reads 50.
std::string HeroSkill::GetFormattedSkillDamageAmount(float baseDamageMult, float damageMult, float growthRate,
                                                     const HeroData* heroData, const HeroScript* heroScript,
                                                     bool showMultiplier) {
    const float value = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, heroData, heroScript);
    return WithMultiplier(ZVTool::GetShortStringHeroDamage(value, kShortStringThreshold), damageMult, kDamageSprite,
                          showMultiplier);
}

std::string HeroSkill::GetFormattedSkillHealAmount(float baseHealMult, float healMult, float growthRate,
                                                   const HeroData* heroData, const HeroScript* heroScript,
                                                   bool showMultiplier) {
    // Heals go through the general short-string formatter instead of the hero-damage one, with the
    // same threshold.
    const float value = GetSkillHealAmount(baseHealMult, healMult, growthRate, heroData, heroScript);
    return WithMultiplier(ZVTool::GetShortString(value, kShortStringThreshold), healMult, kHealSprite, showMultiplier);
}

std::string HeroSkill::FormatSkillValueForDisplay(std::string_view input, bool addColorTags) {
    return ZVTool::GetStringFromValue(input, addColorTags);
}

std::string HeroSkill::FormatSkillValueForDisplay(float input, bool addColorTags) {
    // The number becomes a string first, which selects the string_view overload, so this call does
    // not recurse.
    return FormatSkillValueForDisplay(ZVTool::FormatLargeNumber(input), addColorTags);
}

// The float goes to the formatter as it is; unlike in WithMultiplier, no factor of 100 is applied
// here.
std::string HeroSkill::FormatSkillValueAsPercentageForDisplay(float input, bool addColorTags, float threshold) {
    return ZVTool::GetStringFromPercentage(input, addColorTags, threshold);
}
