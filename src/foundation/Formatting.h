#pragma once
// ZVTool's display texts: the composite format that never throws, the compact numbers of
// hit points, damage and currencies, percentages, the orange highlight, bullet and bold
// markup, countdowns and "how long ago" texts, and the bundle version number.
//
// Everything is in the invariant culture with an exact half rounded away from zero (the
// patterns of NumberFormat.h). Texts that carry a unit word take it from the localization.

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVEnum.h"

namespace ZVTool {

/// The orange highlight of values inside texts.
inline constexpr std::string_view kHighlightColourOpen = "<color=#EA750F>";
inline constexpr std::string_view kHighlightColourClose = "</color>";

namespace detail {
/// One argument of Format: its text form and, for a number, its digits for patterns.
struct FormatArg {
    std::string text;
    std::optional<DecimalNumber> number;
};
/// The shortest text that reads back as `value` ("0.1" for 0.1f), as numbers show by default.
std::string ShortestText(float value);
std::string FormatWithArgs(std::string_view str, std::span<const FormatArg> args);

template <class T>
FormatArg MakeFormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return {value ? "True" : "False", std::nullopt};
    } else if constexpr (std::is_same_v<T, char>) {
        return {std::string(1, value), std::nullopt};
    } else if constexpr (std::is_integral_v<T>) {
        return {std::to_string(value), DecimalNumber(value)};
    } else if constexpr (std::is_same_v<T, float>) {
        return {ShortestText(value), DecimalNumber(value)};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {TextForm(engine::Value(double(value))), DecimalNumber(double(value))};
    } else if constexpr (ZVEnumType<T>) {
        const std::string* name = EnumTableOf<T>().NameOf(static_cast<int64_t>(value));
        return {name ? *name : std::to_string(static_cast<int64_t>(value)), std::nullopt};
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return {value ? std::string(value) : std::string(), std::nullopt};  // a null text shows as nothing
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return {std::string(std::string_view(value)), std::nullopt};
    } else {
        static_assert(sizeof(T) == 0, "ZVTool::Format: unsupported argument type");
        return {};
    }
}
}  // namespace detail

/// `str` with its placeholders ("{0}", "{1:00}", "{0:0.#}", "{2,-6}", "{{" for a brace)
/// replaced by the arguments' texts. Never throws: a placeholder without an argument, a
/// malformed brace or an unsupported number pattern logs "string:<str> has missing params
/// {0}.  <error>" and gives `str` unchanged.
template <class... Args>
std::string Format(std::string_view str, const Args&... args) {
    const std::array<detail::FormatArg, sizeof...(Args)> list{detail::MakeFormatArg(args)...};
    return detail::FormatWithArgs(str, list);
}

/// Compact number: below 10000 in full ("0.##" below 10, "N0" there with `includeCommas`,
/// "0.#" below 100, "0" below 10000), then three digits at most with K, M, B, T, aa, ab ...;
/// decimals are cut, not rounded ("12.3K" for 12345). `noZeroDecimals` drops an all-zero
/// decimal part ("10K" rather than "10.0K").
std::string FormatLargeNumber(double value, bool noZeroDecimals = true, bool includeCommas = false);

/// One decimal ("F1") below `threshold` for a value with a fraction, else the compact number.
std::string GetShortString(double value, double threshold);
/// As GetShortString, the compact number of the value rounded down, or of its nearest whole
/// number when it is one within float tolerance (14.99999 shows 15).
std::string GetShortStringFloor(double value, double threshold);
/// As GetShortString, the compact number of the value rounded up.
std::string GetShortStringCeil(double value, double threshold);
inline std::string GetShortStringHeroHP(double value, double threshold) { return GetShortStringFloor(value, threshold); }
inline std::string GetShortStringHeroDamage(double value, double threshold) { return GetShortStringFloor(value, threshold); }
inline std::string GetShortStringHeroPowerLevel(double value) { return GetShortStringFloor(value, 10); }
inline std::string GetShortStringEnemyHP(double value) { return GetShortStringCeil(value, 10); }
inline std::string GetShortStringEnemyDamage(double value) { return GetShortStringCeil(value, 10); }

/// The input, between the highlight tags when asked.
std::string GetStringFromValue(std::string_view input, bool addColorTags);
/// GetShortString(value, threshold), between the highlight tags when asked.
std::string GetStringFromValue(double value, bool addColorTags, double threshold);
/// The fraction as a percentage: "P0", or "P1" below `threshold` when the percentage is not
/// a whole number (0.125 gives 12.5% below 20, 13% otherwise); highlighted when asked.
std::string GetStringFromPercentage(double input, bool addColorTags, double threshold);

/// Format(input, open tag, close tag): {0} opens the highlight and {1} closes it.
std::string FormatColorTags(std::string_view input);
/// `text` in the green the skill texts show their numbers in.
std::string Green(std::string_view text);
/// The input between the highlight tags.
std::string WrapColorTags(std::string_view input);
/// The text without its "<color=...>" and "</color>" tags; other markup stays. An opening
/// that is never closed drops the rest of the text. O(n).
std::string StripOutColourTags(std::string_view inputStr);
/// The first position at or after `startIndex` where "<color=" or "</color>" begins, or -1.
int GetNextColourTagIndex(std::string_view inputStr, int startIndex);

/// Bullet lines and bold: a line starting with the marker {tagStart} becomes an indented
/// bullet item after a spacer line, {tagStart+1} and {tagStart+2} become bold tags; every
/// line ends with a line feed.
std::string FormatBulletList(std::string_view inputText, int indentAmount, int additionalVerticalSpacing, int tagStart);
/// Every {tagStart} replaced by "<b>" and every {tagStart+1} by "</b>".
std::string FormatBoldTags(std::string_view inputText, int tagStart);

/// A countdown in its two largest units, the second with two digits ("2d 05h", with the
/// localized short unit words and a no-break space); below a minute the seconds alone.
std::string ShowTimeSpan(engine::UtcTime::duration timeSpan);
/// As ShowTimeSpan, leaving out the smaller unit when it is 0 ("1h").
std::string ShowTimeSpan_SuperShort(engine::UtcTime::duration iTimeSpan);
/// How long ago (or ahead) `moment` is from `now`: "JUST_NOW" below 3 minutes, then
/// "MINUTES_AGO", "HOURS_AGO" above 60 minutes, "DAYS_AGO" up to 30 days; beyond that the
/// date "MM/dd/yyyy hh:mm:ss tt" in `momentOffset` from UTC, or with `show99PlusDays`
/// "DAYS_AGO" with the days, "99+" from 100 days on. `now` is the caller's clock (the game
/// passes its server-corrected time).
std::string GetTimePassedString(engine::UtcTime moment, bool show99PlusDays, engine::UtcTime now,
                                std::chrono::minutes momentOffset = std::chrono::minutes(0));

/// A dotted version as one number, two decimal digits per part ending in 00: "2.0.1" gives
/// 2000100. 0, which no version has, when a part is not a number or the total does not fit.
int GetBundleVersion(std::string_view version);

}  // namespace ZVTool
