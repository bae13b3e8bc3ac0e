/*
 * Turns numbers, time spans, version strings and marked-up text into the values and strings the
 * game displays. FormatWithArgs rewrites the game's placeholders into {fmt} syntax and lets the
 * library substitute them; on a reported error it logs and gives back the template. The
 * compact-number functions choose decimals and a suffix, and the percentage and highlight helpers
 * wrap such results in colour tags. Time functions split a span into units and fill localized
 * texts. Nothing here keeps state between calls, so the functions need no particular order.
 */
#include "src/foundation/Formatting.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <vector>

#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVDebug.h"

namespace ZVTool {

// ---------------------------------------------------------------------------------------
// Format: the game's "{index[,alignment][:pattern]}" placeholders, rewritten for {fmt}.
//
// {fmt} does the substitution, the padding and the brace escapes, and reports a placeholder
// without an argument. A placeholder with a pattern on a number is written here first (fmt
// knows no such patterns) and enters fmt as an extra argument; a pattern on a text is
// ignored, as the game's texts expect.

namespace detail {

namespace {

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
// The digit loop stops once the index reaches this bound, so a long run of digits cannot overflow;
// the bound itself is already rejected.
constexpr size_t kMaxIndex = 1000000;  // larger indices cannot have an argument
constexpr long kMaxAlignment = 100000;

// Skips spaces only; a tab ends the run and makes the placeholder malformed.
void SkipBlanks(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Reads one placeholder starting at s[i] == '{', appends its fmt form and moves i past it;
// false with `error` set when the placeholder is malformed.
bool ConvertPlaceholder(std::string_view s, size_t& i, std::span<const FormatArg> args,
                        fmt::dynamic_format_arg_store<fmt::format_context>& store, size_t& extraArgs, std::string& out,
                        std::string& error) {
    // Leaves i wherever parsing stopped, so after a false result the caller must give up rather
    // than continue from i.
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    ++i;
    size_t index = 0;
    size_t digitsStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && index < kMaxIndex) index = index * 10 + size_t(s[i++] - '0');
    if (i == digitsStart || index >= kMaxIndex) return fail(std::string(kBadFormat));
    SkipBlanks(s, i);
    long alignment = 0;
    if (i < s.size() && s[i] == ',') {
        ++i;
        SkipBlanks(s, i);
        // The minus must touch its digits: "{0, -5}" is accepted, "{0,- 5}" is not.
        bool left = i < s.size() && s[i] == '-';
        if (left) ++i;
        size_t widthStart = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && alignment < kMaxAlignment) alignment = alignment * 10 + (s[i++] - '0');
        if (i == widthStart || alignment >= kMaxAlignment) return fail(std::string(kBadFormat));
        SkipBlanks(s, i);
        if (left) alignment = -alignment;
    }
    std::string_view pattern;
    if (i < s.size() && s[i] == ':') {
        // An opening brace also ends the pattern, and the check below then rejects the
        // placeholder, so patterns cannot contain braces. An empty pattern, as in "{0:}", counts
        // as none.
        size_t patternStart = ++i;
        while (i < s.size() && s[i] != '}' && s[i] != '{') ++i;
        pattern = s.substr(patternStart, i - patternStart);
    }
    if (i >= s.size() || s[i] != '}') return fail(std::string(kBadFormat));
    ++i;

    size_t argIndex = index;
    // An index beyond the arguments keeps its own number here, so args is never read out of range.
    if (!pattern.empty() && index < args.size() && args[index].number) {
        auto text = TryFormatNumber(*args[index].number, pattern);
        if (!text) return fail("Format specifier '" + std::string(pattern) + "' was invalid.");
        store.push_back(*text);
        // The store already holds one text per argument, so extras are numbered after them. With
        // one argument of 5, "{0:00}" stores "05" at index 1 and becomes "{1}".
        argIndex = args.size() + extraArgs++;
    }
    out += "{" + std::to_string(argIndex);
    // A positive width pads on the left and a negative one on the right: "{0,5}" becomes "{0:>5}"
    // and "{0,-5}" becomes "{0:<5}". Width 0 adds nothing.
    if (alignment != 0) out += fmt::format(":{}{}", alignment < 0 ? '<' : '>', std::labs(alignment));
    out += "}";
    return true;
}

// Returns the template unchanged, so a bad text shows with its raw placeholders instead of
// stopping the caller.
std::string LogFormatError(std::string_view str, std::string_view error) {
    ZVDebug::LogError("string:" + std::string(str) + " has missing params {0}.  " + std::string(error));
    return std::string(str);
}

}  // namespace

// Converting 0.1f straight to double would expose digits such as 0.10000000149; going through the
// shortest text gives the double 0.1. strtod needs a terminated string, which to_chars does not
// write, hence the temporary std::string.
std::string ShortestText(float value) {
    // The float's shortest digits, read back as the double they name, print as the double does.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return TextForm(engine::Value(double(value)));
    return TextForm(engine::Value(std::strtod(std::string(buffer, end).c_str(), nullptr)));
}

std::string FormatWithArgs(std::string_view str, std::span<const FormatArg> args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const FormatArg& arg : args) store.push_back(arg.text);
    std::string converted;
    converted.reserve(str.size() + 8);
    size_t extraArgs = 0;
    std::string error;
    for (size_t i = 0; i < str.size();) {
        char c = str[i];
        // Doubled braces are tested before placeholders and copied doubled, because {fmt} uses the
        // same escape and reduces them to one. A single closing brace outside a placeholder is an
        // error.
        if ((c == '{' || c == '}') && i + 1 < str.size() && str[i + 1] == c) {
            converted.append(2, c);
            i += 2;
        } else if (c == '{') {
            if (!ConvertPlaceholder(str, i, args, store, extraArgs, converted, error)) return LogFormatError(str, error);
        } else if (c == '}') {
            return LogFormatError(str, kBadFormat);
        } else {
            converted.push_back(c);
            ++i;
        }
    }
    // What is left to fail is a placeholder without an argument, which {fmt} reports by throwing.
    try {
        return fmt::vformat(converted, store);
    } catch (const std::exception& failure) {
        return LogFormatError(str, failure.what());
    }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------
// Compact numbers

namespace {

// K, M, B, T, then the lower-case spreadsheet column names from "aa" on.
std::string UnitSuffix(int powerOfThousand) {
    // Index 0 is the empty suffix. The argument must not be negative, since it indexes this table
    // directly.
    static constexpr std::string_view kFirst[] = {"", "K", "M", "B", "T"};
    if (powerOfThousand < 5) return std::string(kFirst[powerOfThousand]);
    std::string name;
    // Bijective base 26, where 27 stands for "aa": power 5 gives 27 and "aa", power 6 gives 28 and
    // "ab". The decrement in the loop is what makes the digits run from a to z with no zero.
    for (int column = powerOfThousand - 5 + 27; column > 0; column /= 26) {
        --column;
        name.insert(name.begin(), char('a' + column % 26));
    }
    return name;
}

std::string TwoDigits(int value) { return fmt::format("{:02}", value); }

// Equal within float tolerance: a millionth of the larger, at least eight of the smallest float.
bool Approximately(double a, double b) {
    return std::fabs(a - b) < std::max(0.000001 * std::max(std::fabs(a), std::fabs(b)), 8.0 * double(FLT_TRUE_MIN));
}

// Against 0 the relative part of the tolerance is of no help, so practically any non-zero
// remainder counts: 5.0000001 has a fraction, and so has 2.9999999.
bool HasFraction(double value) { return !Approximately(std::fmod(value, 1.0), 0.0); }

}  // namespace

std::string FormatLargeNumber(double value, bool noZeroDecimals, bool includeCommas) {
    if (!std::isfinite(value)) return DecimalNumber(value).NonFiniteText();
    // The magnitude is formatted alone and the sign put back at the end, so negative numbers fall
    // into the same size bands.
    const double a = std::fabs(value);
    std::string text;
    if (a < 10) {
        text = FormatNumber(a, includeCommas ? "N0" : "0.##");
    } else if (a < 100) {
        text = FormatNumber(a, "0.#");
    } else if (a < 10000) {
        text = FormatNumber(a, "0");
    } else {
        // A double reaches 1.8e308, a thousand to the power 102: every power has a suffix.
        int k = int(std::floor(std::log10(a))) / 3;
        // Scales the number to its unit: 1234567 has k = 2 and m = 1.234567, which ends as
        // "1.23M". Abbreviation starts at 10000, so 1234 stays "1234".
        double m = a / std::pow(10.0, 3 * k);
        // log10 and the power are rounded; an exact power of a thousand (1e21) must come
        // out as 1 of its own unit, not 1000 or 0.99 of a neighbour.
        if (m >= 1000) {
            m /= 1000;
            ++k;
        } else if (m < 1) {
            m *= 1000;
            --k;
        }
        const int integer = int(m);
        text = std::to_string(integer);
        if (integer < 10) {
            // Decimals are cut, not rounded, so 999999 shows "999K" and never reaches the next
            // unit. TwoDigits keeps a leading zero: 1055000 gives "1.05M", not "1.5M".
            int t = int(m * 100) % 100;
            if (!noZeroDecimals || t != 0) text += "." + TwoDigits(t);
        } else if (integer < 100) {
            int t = int(m * 10) % 10;
            if (!noZeroDecimals || t != 0) text += "." + std::to_string(t);
        }
        text += UnitSuffix(k);
    }
    return value < 0 ? "-" + text : text;
}

std::string GetShortString(double value, double threshold) {
    if (value < threshold && HasFraction(value)) return FormatNumber(value, "F1");
    return FormatLargeNumber(value);
}

std::string GetShortStringFloor(double value, double threshold) {
    const double nearest = std::nearbyint(value);  // an exact half to the even neighbour
    // The tolerance keeps a value just under a whole number from dropping by one: 2.9999999 counts
    // as 3, where a plain floor would give 2.
    const bool whole = Approximately(nearest, value);
    if (value < threshold && !whole) return FormatNumber(value, "F1");
    return FormatLargeNumber(whole ? nearest : std::floor(value));
}

std::string GetShortStringCeil(double value, double threshold) {
    if (value < threshold && HasFraction(value)) return FormatNumber(value, "F1");
    // At or above the threshold a fraction rounds up, so 12.2 with a threshold of 10 becomes 13.
    // Below it, one decimal is shown instead.
    return FormatLargeNumber(std::ceil(value));
}

// ---------------------------------------------------------------------------------------
// Percentages and the highlight

std::string GetStringFromValue(std::string_view input, bool addColorTags) {
    return addColorTags ? Format("{0}{1}{2}", kHighlightColourOpen, input, kHighlightColourClose) : std::string(input);
}

std::string GetStringFromValue(double value, bool addColorTags, double threshold) {
    std::string text = GetShortString(value, threshold);
    return addColorTags ? WrapColorTags(text) : text;
}

std::string GetStringFromPercentage(double input, bool addColorTags, double threshold) {
    // Used only to choose the decimals; the P pattern does its own multiplication by 100, so the
    // fraction is what gets formatted. The tolerance matters because 0.07 * 100 yields slightly
    // more than 7 and should still print without a decimal.
    const double percent = input * 100;
    std::string_view pattern = "P0";
    if (percent < threshold && !Approximately(std::nearbyint(percent), percent)) pattern = "P1";
    std::string text = FormatNumber(input, pattern);
    return addColorTags ? WrapColorTags(text) : text;
}

// Here the input is itself the template, with {0} opening and {1} closing the highlight.
// WrapColorTags joins plain text instead, so braces there have no special meaning.
std::string FormatColorTags(std::string_view input) { return Format(input, kHighlightColourOpen, kHighlightColourClose); }

std::string WrapColorTags(std::string_view input) {
    std::string text(kHighlightColourOpen);
    text += input;
    text += kHighlightColourClose;
    return text;
}

// ---------------------------------------------------------------------------------------
// Markup

namespace {

constexpr std::string_view kColourTagOpening = "<color=";
constexpr std::string_view kColourTagClosing = "</color>";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again. The text
    // to replace must not be empty; the callers pass a Marker, which has at least three
    // characters.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Marker(int tag) {
    std::string marker(1, '{');
    marker.append(std::to_string(tag)).push_back('}');
    return marker;
}

}  // namespace

int GetNextColourTagIndex(std::string_view inputStr, int startIndex) {
    size_t from = size_t(std::max(startIndex, 0));
    size_t opening = inputStr.find(kColourTagOpening, from);
    size_t closing = inputStr.find(kColourTagClosing, from);
    // npos is the largest size_t, so the minimum picks whichever tag exists, and gives npos only
    // when neither does.
    size_t first = std::min(opening, closing);
    return first == std::string_view::npos ? -1 : int(first);
}

std::string StripOutColourTags(std::string_view inputStr) {
    std::string out;
    out.reserve(inputStr.size());
    int nextTag = GetNextColourTagIndex(inputStr, 0);
    bool insideTag = false;
    for (size_t i = 0; i < inputStr.size(); ++i) {
        char c = inputStr[i];
        if (insideTag) {
            if (c == '>') {
                insideTag = false;
                // Searches again only after a tag has closed. In "a<color=#fff>b</color>" the
                // first tag starts at 1 and ends at 12, the search from 13 finds 14, and "ab"
                // remains. Other markup is kept, while a colour tag with no '>' swallows the rest
                // of the text.
                if (i + 1 < inputStr.size()) nextTag = GetNextColourTagIndex(inputStr, int(i + 1));
            }
        } else if (int(i) == nextTag) {
            insideTag = true;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string FormatBoldTags(std::string_view inputText, int tagStart) {
    std::string text(inputText);
    // With tagStart 0, "{0}x{1}" becomes "<b>x</b>". The replacement is textual, so the markers
    // need not come in pairs.
    ReplaceAll(text, Marker(tagStart), "<b>");
    ReplaceAll(text, Marker(tagStart + 1), "</b>");
    return text;
}

std::string FormatBulletList(std::string_view inputText, int indentAmount, int additionalVerticalSpacing, int tagStart) {
    const std::string marker = Marker(tagStart);
    const std::string bullet = "\u2022<indent=" + std::to_string(indentAmount) + "%>";
    const std::string spacer = "<line-height=" + std::to_string(additionalVerticalSpacing) + "%>\n</line-height>";
    std::string out;
    for (size_t start = 0;;) {
        size_t end = inputText.find('\n', start);
        std::string line(inputText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // A line is a bullet only if the marker is its very first text. The bullet takes tagStart,
        // and the bold markers take the two numbers after it.
        const bool isBullet = line.starts_with(marker);
        if (isBullet) {
            ReplaceAll(line, marker, bullet);
            line += "</indent>";
            // The spacer goes before the bullet and holds its own line break, so the gap is an
            // extra line whose height is the given percentage.
            out += spacer;
        }
        out += FormatBoldTags(line, tagStart + 1);
        // Every line gets a break, the last included, so empty input yields a single line break.
        out += '\n';
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Countdowns and "how long ago"

namespace {

constexpr std::string_view kDaysShort = "DAYS_SHORT";
constexpr std::string_view kHoursShort = "HOURS_SHORT";
constexpr std::string_view kMinutesShort = "MINUTES_SHORT";
constexpr std::string_view kSecondsShort = "SECONDS_SHORT";
constexpr std::string_view kJustNow = "JUST_NOW";
constexpr std::string_view kMinutesAgo = "MINUTES_AGO";
constexpr std::string_view kHoursAgo = "HOURS_AGO";
constexpr std::string_view kDaysAgo = "DAYS_AGO";
// The no-break space keeps both units on one line, and the 00 pattern pads the smaller one, so 5
// minutes after an hour reads 05.
constexpr std::string_view kTwoUnits = "{0}{1}\u00A0{2:00}{3}";
constexpr std::string_view kOneUnit = "{0}{1}";

std::string Localized(std::string_view id) { return TextLocalization::Text(id); }

// The two largest units of a span with their components (days, hours 0-23, minutes 0-59,
// seconds 0-59), or nothing below a minute.
struct TwoUnits {
    int64_t larger;
    std::string_view largerUnit;
    int64_t smaller;
    std::string_view smallerUnit;
};
std::optional<TwoUnits> LargestUnits(engine::UtcTime::duration span) {
    using namespace std::chrono;
    const int64_t totalHours = duration_cast<hours>(span).count();
    const int64_t totalMinutes = duration_cast<minutes>(span).count();
    const int64_t totalSeconds = duration_cast<seconds>(span).count();
    // Tested from the largest unit down, and each component is truncated: 3725 seconds gives 1
    // hour and 2 minutes, and the last 5 seconds are dropped.
    if (span >= days(1)) return TwoUnits{duration_cast<days>(span).count(), kDaysShort, totalHours % 24, kHoursShort};
    if (span >= hours(1)) return TwoUnits{totalHours, kHoursShort, totalMinutes % 60, kMinutesShort};
    if (span >= minutes(1)) return TwoUnits{totalMinutes, kMinutesShort, totalSeconds % 60, kSecondsShort};
    return std::nullopt;
}

std::string SecondsOnly(engine::UtcTime::duration span) {
    return Format(kOneUnit, std::chrono::duration_cast<std::chrono::seconds>(span).count() % 60, Localized(kSecondsShort));
}

}  // namespace

std::string ShowTimeSpan(engine::UtcTime::duration timeSpan) {
    auto units = LargestUnits(timeSpan);
    if (!units) return SecondsOnly(timeSpan);
    return Format(kTwoUnits, units->larger, Localized(units->largerUnit), units->smaller, Localized(units->smallerUnit));
}

std::string ShowTimeSpan_SuperShort(engine::UtcTime::duration iTimeSpan) {
    auto units = LargestUnits(iTimeSpan);
    if (!units) return SecondsOnly(iTimeSpan);
    // Two hours exactly shows only the hours here, while ShowTimeSpan adds a zero minute part. One
    // hour and 30 seconds also shortens to the hour, because its minutes are 0.
    if (units->smaller == 0) return Format(kOneUnit, units->larger, Localized(units->largerUnit));
    return Format(kTwoUnits, units->larger, Localized(units->largerUnit), units->smaller, Localized(units->smallerUnit));
}

std::string GetTimePassedString(engine::UtcTime moment, bool show99PlusDays, engine::UtcTime now,
                                std::chrono::minutes momentOffset) {
    using namespace std::chrono;
    // The distance is taken without sign, so a moment slightly ahead of now, as with clocks that
    // disagree, still reads as time passed.
    const auto span = moment >= now ? moment - now : now - moment;
    const int64_t wholeDays = duration_cast<days>(span).count();
    if (wholeDays < 1) {
        const int64_t wholeMinutes = duration_cast<minutes>(span).count();
        // Exactly 60 minutes is still shown in minutes; 61 becomes 1 hour. Below 3 whole minutes
        // the text is "just now".
        if (wholeMinutes > 60) return Format(Localized(kHoursAgo), wholeMinutes / 60);
        if (wholeMinutes < 3) return Localized(kJustNow);
        return Format(Localized(kMinutesAgo), wholeMinutes);
    }
    if (wholeDays <= 30) return Format(Localized(kDaysAgo), wholeDays);
    // Reached from day 31 on: up to 99 the count is exact, from 100 it is "99+". Without the flag
    // the full date follows.
    if (show99PlusDays) return wholeDays >= 100 ? Format(Localized(kDaysAgo), "99+") : Format(Localized(kDaysAgo), wholeDays);

    // The moment itself, on the twelve-hour clock of its own offset.
    const auto local = floor<seconds>(moment + momentOffset);
    // floor rather than a truncating cast keeps the time of day between 0 and 24 hours even for
    // moments before the epoch.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    const int hour = int(time.hours().count());
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}", unsigned(date.month()), unsigned(date.day()),
                       int(date.year()), hour % 12 == 0 ? 12 : hour % 12, time.minutes().count(),
                       time.seconds().count(), hour < 12 ? "AM" : "PM");
}

// ---------------------------------------------------------------------------------------
// Bundle version

int GetBundleVersion(std::string_view version) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    int64_t total = 0;
    int64_t multiplier = 100;
    // Runs from the last part to the first, each weighing 100 times the one to its right: "1.2.3"
    // is 300 + 20000 + 1000000 = 1020300. Results order like the versions while the parts after
    // the first stay below 100.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        int64_t number = 0;
        auto [end, ec] = std::from_chars(part->data(), part->data() + part->size(), number);
        // The end check rejects trailing text such as "3b". An unusable part makes the whole
        // result 0, which is also what an all-zero version gives.
        if (part->empty() || ec != std::errc() || end != part->data() + part->size() || number < 0) return 0;
        // Divides instead of multiplying, so the limit is tested before anything can exceed it,
        // and the final cast to int keeps its value.
        if (number > 0 && (multiplier > INT32_MAX || number > (INT32_MAX - total) / multiplier)) return 0;
        total += number * multiplier;
        if (multiplier <= INT32_MAX) multiplier *= 100;  // beyond that only zero parts fit
    }
    return int(total);
}

std::string Green(std::string_view text) {
    std::string out(ZVDisplayConst::COLOUR_TAG_GREEN);
    out += text;
    out += ZVDisplayConst::COLOUR_END_TAG;
    return out;
}

}  // namespace ZVTool
