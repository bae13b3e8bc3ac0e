/*
 * Turns skill parameters into player-facing text in two forms. GetLevelDesc writes one localized
 * line per parameter a level changes, with the sign choosing the wording, while
 * GetFormattedSkillKeyValues returns bare values by key for filling into a description. Both sort
 * keys through the same tables of whole numbers, percentages and keys without a value, but a few
 * keys are treated differently in each form. A key that no table or special case covers logs an
 * error and yields empty text.
 */
#include "src/battle/skills/passive/common/SkillDescriptions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "src/app/LocalizationModel.h"
#include "src/model/Bonuses.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace SkillDescriptions {
namespace {

// The sign prefix and the parameter's name together make the localization key, so a new parameter
// needs a text under each sign its values can take.
constexpr std::string_view kPositivePrefix = "SKILL_LVL_PARAM_POSITIVE_";
constexpr std::string_view kNegativePrefix = "SKILL_LVL_PARAM_NEGATIVE_";
constexpr std::string_view kAreaKey = "SKILL_LVL_PARAM_NEUTRAL_Area";
constexpr std::string_view kGenericKey = "GENERIC";
constexpr std::string_view kBonusNamePrefix = "BONUS_NAME_";
constexpr std::string_view kPercentValue = "PERCENT_VALUE";
constexpr std::string_view kValueFormat = "0.##";
// A double, so that the int and the float formatter can both compare against it without narrowing.
constexpr double kGroupDigitsAbove = 10;

// A key listed here is read as an int and shown without a percent form. GetSkillKeyDescription and
// GetFormattedSkillKeyValue both test this table before the percentages, so a key put in both
// tables would be shown as a whole number.
constexpr std::array<std::string_view, 51> kIntKeys = {
    "ManaCost", "ProjectileCount", "SpawnObjectCask", "TargetCount", "InitialCooldown", "RowsToSpawn",
    "CollectedBalls", "PowerUpAdd", "MaxUsesAdd", "SpreadCount", "Durability", "MaxUses", "WaveCount",
    "SplitBallCount", "BallBonus", "SpawnObjectBot", "Cooldown", "ManaRecover", "BuffDuration",
    "CooldownReduction", "MaxStacks", "Rows", "ChargeCount", "SpawnObjectExplosive", "ActivationCount",
    "SpawnObjectTotem", "Distance", "Duration", "Columns",
    "AimerLength", "AreaSize", "ArmourBase", "Charges", "CollisionActivationCount", "CritActivationCount",
    "Damage", "EffectDuration", "FalloffRange", "FlatDamage", "FlatHeal", "MaxActivations", "MaxBounces",
    "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset", "Range", "SpawnCount", "Tier2PoisonLevel",
    "Tier3PoisonLevel", "Triggers"};

// "DurabilityMult" and "AimerDispersion" are changed by levels of the data set's ball and aim
// skills; without a line of their own those levels would read empty.
constexpr std::array<std::string_view, 64> kPercentKeys = {
    "DurabilityMult", "AimerDispersion",
    "DisplacementMult", "DamageTakenMult", "LaunchWidth", "SplitBallCountMult", "BuffDamageMult",
    "AimerDispersionMult", "LaunchSpeedMult", "DamageMultBonus", "DamageMult", "BaseDamageMult",
    "SecondaryHealMult", "CritChance", "BaseHealMult", "DamageTakenPermanent", "DamageMultAdd",
    "DurabilityLossMult", "BallDamageMult", "MaxShieldMult", "DamageMultBonusTotal", "BlockChance",
    "DisplacementMax", "BallDamageMultAdd", "DestroyDamageMult", "BallBonusMult", "ShieldMult", "HPMult",
    "HealMult", "HealthThreshold", "DamageReductionMult", "ActivationChance", "PowerUpMultAdd",
    "SecondaryDamageMult", "HealthCost", "DamageMax", "LaunchWidthMult", "PowerUpMult", "AimerLengthMult",
    "DamageMin", "FalloffMult", "CritChanceMax", "LaunchDelayMult",
    "ActivateChance", "Chance", "CritRate", "DamageIncrease", "DamageMultAbsorbed", "DamageMultReduction",
    "DamageReduction", "DamageReflect", "DamageTakenMultAdd", "DebuffChance", "EnemyDamageSustainedMult",
    "EvadeChance", "ExtendChance", "FalloffMin", "IsolationDamageMult", "PercentageHpDamageMult", "PoisonMain",
    "PoisonOthers", "WoodPawnDmgMult", "RockPawnDmgMult", "SteelPawnDmgMult"};

// These name a kind or a target (the taunt's "Target": "OtherHeroes"), switch a behaviour on
// (the point-blank shot's "Pushback") or say what and how a skill spawns, and qualify other keys.
constexpr std::array<std::string_view, 9> kKeysWithoutValue = {
    "BonusType", "IsPermanent", "HitUniqueOnce", "BonusHitTags", "Target", "Pushback", "SpreadToColumn",
    "UseExpandedSearch", "SpawnedEnemies"};

// A linear search, so the order of the tables has no effect; the size is a template parameter
// because the tables differ in length.
template <size_t N>
bool IsIn(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsAreaKey(std::string_view key) { return key == "AreaX" || key == "AreaY"; }

/// The value-text keys in percent: the line's percentage keys but the three read as plain
/// numbers.
bool IsPercentValueKey(std::string_view key) {
    // These three stay in kPercentKeys because GetSkillKeyDescription tests the whole table for
    // its level lines; only the bare-value form leaves them out.
    return key != "LaunchWidth" && key != "AimerDispersionMult" && key != "AimerDispersion" && IsIn(kPercentKeys, key);
}

std::string WriteValue(double value) { return ZVTool::FormatNumber(value, kValueFormat); }

std::string TextKey(bool positive, std::string_view key) {
    return std::string(positive ? kPositivePrefix : kNegativePrefix) + std::string(key);
}

}  // namespace

// Lines follow the order of the level's dictionary. Parameters that only qualify others are
// skipped before a separator is written, so they leave no blank line.
std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& levelParams = info.GetLevelParameters(skillLevel);
    std::string text;
    bool areaShown = false;
    bool first = true;
    for (const auto& [key, value] : levelParams) {
        // The bonus type and the flags qualify other keys and have no line of their own.
        if (IsIn(kKeysWithoutValue, key)) continue;
        if (IsAreaKey(key)) {
            // AreaX and AreaY share one line that shows both sizes, placed where the first of them
            // is met.
            if (areaShown) continue;
            areaShown = true;
        }
        // The newline goes before each line but the first, so the text never gains a trailing
        // break.
        if (!first) text += '\n';
        first = false;
        text += GetSkillKeyDescription(info, skillLevel, key, levelParams);
    }
    return text;
}

std::string GetSkillKeyDescription(const HeroSkillBaseInfo& info, int skillLevel, std::string_view skillKey,
                                   const engine::Dictionary& levelParams) {
    // The area is read from the cumulative parameters: a level that changes only AreaX would
    // otherwise show 0 for AreaY.
    if (IsAreaKey(skillKey)) return GetArea(info.GetCumulativeParameters(skillLevel));
    // Amount needs both sets: the cumulative one for the bonus type, which the level itself may
    // not repeat, and the level's own for the number shown.
    if (skillKey == "Amount") return GetAmount(info.GetCumulativeParameters(skillLevel), levelParams);
    // From here on the value shown is the level's own change, not the total reached so far.
    if (IsIn(kIntKeys, skillKey)) return GetFormattedLocalizedParamInt(levelParams, skillKey, 0);
    if (IsIn(kPercentKeys, skillKey)) return GetFormattedLocalizedParamFloat(levelParams, skillKey, 0, {.isPercent = true});
    ZVDebug::LogError("GetSkillKeyDescription does not currently support " + std::string(skillKey) +
                      ".  Defaulting to the empty string.");
    return {};
}

std::map<std::string, std::string> GetFormattedSkillKeyValues(const engine::Dictionary& parameters) {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : parameters) {
        if (IsAreaKey(key)) {
            // Both axes end up under the single key "Area"; the second one met finds the entry
            // present and leaves it alone.
            values.try_emplace("Area", GetArea(parameters));
            continue;
        }
        // Keys without a value are still entered, with empty text, so a lookup by such a key finds
        // an entry.
        values.emplace(key, GetFormattedSkillKeyValue(key, parameters));
    }
    return values;
}

std::string GetFormattedSkillKeyValue(std::string_view skillKey, const engine::Dictionary& parameters) {
    if (IsAreaKey(skillKey)) return GetArea(parameters);
    if (IsIn(kKeysWithoutValue, skillKey)) return {};
    // AimerDispersion is a percentage in the level lines but is read as a whole number here, so it
    // has to be caught before the percentage test.
    if (skillKey == "AimerDispersion" || IsIn(kIntKeys, skillKey)) return GetFormattedParamInt(parameters, skillKey);
    // Amount is shown as a plain number here whatever its bonus type; only GetAmount looks at the
    // type.
    if (skillKey == "LaunchWidth" || skillKey == "AimerDispersionMult" || skillKey == "Amount")
        return GetFormattedParamFloat(parameters, skillKey);
    if (IsPercentValueKey(skillKey)) return GetFormattedParamFloat(parameters, skillKey, {.isPercent = true});
    ZVDebug::LogError("GetFormattedSkillKeyValue does not currently support " + std::string(skillKey) +
                      ".  Defaulting to the empty string.");
    return {};
}

std::string GetAmount(const engine::Dictionary& cumulativeParameters, const engine::Dictionary& levelParameters) {
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", cumulativeParameters, BonusType::None);
    // A missing bonus type reads as None, and the amount then gets the ordinary percentage line
    // under its own name.
    if (type == BonusType::None) return GetFormattedLocalizedParamFloat(levelParameters, "Amount", 0, {.isPercent = true});
    const BonusDisplayType display = Bonuses::GetBonusDisplayType(type);
    // A PercentageAdd type is a fraction too (0.02 is 2%), as its bonus description shows it.
    const bool percent = display != BonusDisplayType::Standard;
    // The generic key replaces the parameter's name but keeps the sign prefix, so one pair of
    // texts serves every bonus type, with the bonus name filled in as the second argument.
    const auto [value, key] =
        GetFormattedLocalizedParamFloatAbsValueAndKey(levelParameters, "Amount", 0, {.isPercent = percent}, kGenericKey);
    std::string shown = WriteValue(value);
    // The sign is added by hand because the generic text serves plain and percentage bonuses
    // alike. An amount of 0.02 becomes 2 and is shown as "2%"; for a Standard type it stays 0.02.
    if (percent) shown += '%';
    const std::string bonusName =
        LocalizationModel::GetLocalizedString(std::string(kBonusNamePrefix) + ZVTool::GetEnumString(type));
    return LocalizationModel::GetFormattedString(key, shown, bonusName);
}

std::string GetArea(const engine::Dictionary& parameters) {
    // An axis that is absent is shown as 0. The order of the arguments, X then Y, is what the
    // localized text has to match.
    return LocalizationModel::GetFormattedString(kAreaKey, ZVTool::GetValueOrDefault("AreaX", parameters, 0),
                                                 ZVTool::GetValueOrDefault("AreaY", parameters, 0));
}

std::string GetFormattedLocalizedParamInt(const engine::Dictionary& parameters, std::string_view skillKey,
                                          int defaultValue, std::string_view overrideLocalizationKey) {
    const int value = ZVTool::GetValueOrDefault(skillKey, parameters, defaultValue);
    // The sign moves into the key and the number is written without it: a Cooldown of -2 uses
    // SKILL_LVL_PARAM_NEGATIVE_Cooldown with 2. Zero takes the positive text.
    const std::string key = TextKey(value >= 0, overrideLocalizationKey.empty() ? skillKey : overrideLocalizationKey);
    return LocalizationModel::GetFormattedString(key, WriteValue(std::abs(value)));
}

std::string GetFormattedLocalizedParamFloat(const engine::Dictionary& parameters, std::string_view skillKey,
                                            float defaultValue, ValueForm form,
                                            std::string_view overrideLocalizationKey) {
    const auto [value, key] = GetFormattedLocalizedParamFloatAbsValueAndKey(parameters, skillKey, defaultValue, form, overrideLocalizationKey);
    // No percent sign is added here, unlike in GetAmount, so for a percentage key it can only come
    // from the localized text.
    return LocalizationModel::GetFormattedString(key, WriteValue(value));
}

std::pair<float, std::string> GetFormattedLocalizedParamFloatAbsValueAndKey(
    const engine::Dictionary& parameters, std::string_view skillKey, float defaultValue, ValueForm form,
    std::string_view overrideLocalizationKey) {
    const float raw = ZVTool::GetValueOrDefault(skillKey, parameters, defaultValue);
    // The key is chosen from the raw value, since the sign is lost on the next line.
    std::string key = TextKey(raw >= 0, overrideLocalizationKey.empty() ? skillKey : overrideLocalizationKey);
    float value = std::abs(raw);
    // The 1 comes off before the scaling: a multiplier of 1.25 in percent form becomes 0.25 and
    // then 25, while the other order would give 124.
    if (form.isMult) value -= 1;
    if (form.isPercent) value *= 100;
    return {value, std::move(key)};
}

std::string GetFormattedParamInt(const engine::Dictionary& parameters, std::string_view skillKey) {
    return GetFormattedParamInt(ZVTool::GetValueOrDefault(skillKey, parameters, 0));
}

// The last flag is strict about the limit: 10 passes false, 11 passes true, and a negative number
// passes false whatever its size.
std::string GetFormattedParamInt(int value) { return ZVTool::FormatLargeNumber(value, true, value > kGroupDigitsAbove); }

std::string GetFormattedParamFloat(const engine::Dictionary& parameters, std::string_view skillKey, ValueForm form) {
    // An absent key is formatted as 0 rather than left empty.
    return GetFormattedParamFloat(ZVTool::GetValueOrDefault(skillKey, parameters, 0.0f), form);
}

std::string GetFormattedParamFloat(float value, ValueForm form) {
    if (form.isMult) value -= 1;
    if (!form.isPercent) return ZVTool::FormatLargeNumber(value, true, value > kGroupDigitsAbove);
    // The sign stays in the number here, as there is no positive or negative text to carry it:
    // -0.25 is written as -25 inside the PERCENT_VALUE text.
    return LocalizationModel::GetFormattedString(kPercentValue, WriteValue(double(value) * 100));
}

}  // namespace SkillDescriptions
