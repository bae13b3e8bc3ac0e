#pragma once
// The formatter of skill parameter lines: the default "what this level changes" text of every
// skill, and the value texts of the upgrade panel. A line is the localized text of its key
// ("SKILL_LVL_PARAM_POSITIVE_<key>" or "..._NEGATIVE_<key>", the sign carried by the choice of
// text) filled with the value's magnitude, so a change of 0 reads 0 and counts as positive. A
// key the formatter does not know is logged and gives an empty line, never the key itself.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Value.h"

class HeroSkillBaseInfo;

namespace SkillDescriptions {

/// The lines of what `skillLevel` changes, one per changed key in the data's order ("AreaX"
/// and "AreaY" share one line), separated by line breaks, none after the last.
std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);
/// The line of one key of that level; empty (logged) for a key outside the lists.
std::string GetSkillKeyDescription(const HeroSkillBaseInfo& info, int skillLevel, std::string_view skillKey,
                                   const engine::Dictionary& levelParams);

/// Key -> value text for every key of `parameters`; "AreaX" and "AreaY" give one "Area" entry.
std::map<std::string, std::string> GetFormattedSkillKeyValues(const engine::Dictionary& parameters);
/// The value text of one key; empty for the keys that show none and (logged) unknown ones.
std::string GetFormattedSkillKeyValue(std::string_view skillKey, const engine::Dictionary& parameters);

/// The "Amount" line: by the cumulative "BonusType" when there is one (the generic text with
/// the bonus name), else as a plain percentage.
std::string GetAmount(const engine::Dictionary& cumulativeParameters, const engine::Dictionary& levelParameters);
/// "SKILL_LVL_PARAM_NEUTRAL_Area" with "AreaX" and "AreaY".
std::string GetArea(const engine::Dictionary& parameters);

/// The localized line of a whole-number key, default `defaultValue`.
std::string GetFormattedLocalizedParamInt(const engine::Dictionary& parameters, std::string_view skillKey,
                                          int defaultValue, std::string_view overrideLocalizationKey = {});
/// How a float is shown: as a percentage (times 100), as a multiplier (minus 1).
struct ValueForm {
    bool isPercent = false;
    bool isMult = false;
};
/// The localized line of a float key: |v|, minus 1 for a multiplier, times 100 for a percentage.
std::string GetFormattedLocalizedParamFloat(const engine::Dictionary& parameters, std::string_view skillKey,
                                            float defaultValue, ValueForm form,
                                            std::string_view overrideLocalizationKey = {});
/// The shown value and the text key of such a line.
std::pair<float, std::string> GetFormattedLocalizedParamFloatAbsValueAndKey(
    const engine::Dictionary& parameters, std::string_view skillKey, float defaultValue, ValueForm form,
    std::string_view overrideLocalizationKey = {});

/// A whole number in the compact form, digits grouped above 10; a missing key reads 0.
std::string GetFormattedParamInt(const engine::Dictionary& parameters, std::string_view skillKey);
std::string GetFormattedParamInt(int value);
/// A float (minus 1 for a multiplier) in the compact form, or in percent ("PERCENT_VALUE");
/// the sign is kept.
std::string GetFormattedParamFloat(const engine::Dictionary& parameters, std::string_view skillKey, ValueForm form = {});
std::string GetFormattedParamFloat(float value, ValueForm form = {});

}  // namespace SkillDescriptions
