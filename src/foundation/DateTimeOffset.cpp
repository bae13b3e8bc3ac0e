/*
 * Parses date texts, writes the server's date form and computes daily resets, all from UTC
 * instants and fixed offsets. Parse passes one Reader through weekday, date, time and zone in that
 * order; each part takes its text off the front, and the parse fails when a part fails or text is
 * left over. NextDayReset finds a single reset, DaysBetweenResets compares two of them, and
 * FirstOfMonth and PeriodReset move a reset they are given.
 */
#include "src/foundation/DateTimeOffset.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>

namespace {

using namespace std::chrono;

// Sunday must stay first, because ServerString indexes this by weekday::c_encoding, where Sunday
// is 0.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Years a DateTimeOffset may hold: the span of MinValue and MaxValue.
constexpr int kFirstYear = 1800;
constexpr int kEndYear = 2200;
constexpr minutes kLargestZoneOffset = hours(14);

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// The index of the name whose first three letters begin `word` ("Jan", "January"), or -1.
template <size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view word) {
    // Only the first three letters are compared, so "Sept" finds "Sep" at index 8.
    if (word.size() < 3) return -1;
    for (size_t i = 0; i < N; ++i)
        if (SameLetters(word.substr(0, 3), names[i])) return int(i);
    return -1;
}

// Reads the text from the front; every reader consumes only what it accepts.
struct Reader {
    std::string_view rest;

    bool AtEnd() const { return rest.empty(); }
    bool Take(char c) {
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
        return true;
    }
    void SkipSpaces() {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    /// Up to `maxDigits` digits as a number; `digits` receives how many were read.
    std::optional<int> Number(size_t maxDigits, size_t* digits = nullptr) {
        size_t n = 0;
        int value = 0;
        // Callers ask for at most 9 digits, which always fit an int.
        while (n < rest.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(rest[n])))
            value = value * 10 + (rest[n++] - '0');
        if (digits) *digits = n;
        if (n == 0) return std::nullopt;
        rest.remove_prefix(n);
        return value;
    }
    std::string_view Word() {
        size_t n = 0;
        while (n < rest.size() && std::isalpha(static_cast<unsigned char>(rest[n]))) ++n;
        std::string_view word = rest.substr(0, n);
        rest.remove_prefix(n);
        return word;
    }
};

/// "2026-01-05", "01/05/2026", "05-Jan-2026" or "05 Jan 2026".
std::optional<year_month_day> ReadDate(Reader& in) {
    size_t digits = 0;
    auto first = in.Number(4, &digits);
    if (!first) return std::nullopt;
    std::optional<int> y, m, d;
    // The digit count is tested before Take, so the '-' in "05-Jan-2026" stays unread for the last
    // branch.
    if (digits == 4 && in.Take('-')) {
        y = first;
        m = in.Number(2);
        if (!in.Take('-')) return std::nullopt;
        d = in.Number(2);
    } else if (in.Take('/')) {
        // With slashes the month comes first: "01/05/2026" is 5 January.
        m = first;
        d = in.Number(2);
        if (!in.Take('/')) return std::nullopt;
        y = in.Number(4, &digits);
        if (digits != 4) return std::nullopt;
    } else {
        d = first;
        if (!in.Take('-')) in.SkipSpaces();
        int month = NameIndex(kMonths, in.Word());
        if (month < 0) return std::nullopt;
        m = month + 1;
        if (!in.Take('-')) in.SkipSpaces();
        y = in.Number(4, &digits);
        if (digits != 4) return std::nullopt;
    }
    if (!y || !m || !d) return std::nullopt;
    year_month_day date{year(*y), month(unsigned(*m)), day(unsigned(*d))};
    // ok() refuses dates such as 30 February. The end year is exclusive, so 31 December 2199 is
    // the last day accepted.
    if (!date.ok() || *y < kFirstYear || *y >= kEndYear) return std::nullopt;
    return date;
}

/// "13:04", "13:04:05" or "13:04:05.1234567", then an optional "AM"/"PM".
std::optional<TimeSpan> ReadTimeOfDay(Reader& in) {
    auto h = in.Number(2);
    if (!h || !in.Take(':')) return std::nullopt;
    auto m = in.Number(2);
    if (!m) return std::nullopt;
    int s = 0;
    nanoseconds fraction{0};
    if (in.Take(':')) {
        auto sec = in.Number(2);
        if (!sec) return std::nullopt;
        s = *sec;
        if (in.Take('.')) {
            size_t digits = 0;
            auto value = in.Number(9, &digits);
            if (!value) return std::nullopt;
            fraction = nanoseconds(*value);
            // Scales the digits read up to nanoseconds: ".123" gives 123 and six more factors of
            // ten, 123000000.
            for (size_t i = digits; i < 9; ++i) fraction *= 10;
        }
    }
    in.SkipSpaces();
    // The word is read on a copy, so a zone such as "GMT" after the time is left in place for
    // ReadZone.
    Reader probe = in;
    std::string_view marker = probe.Word();
    if (SameLetters(marker, "AM") || SameLetters(marker, "PM")) {
        // On the twelve-hour clock 12 wraps to 0 before the PM half is added: 12 AM becomes 0, 12
        // PM becomes 12, and 13 PM is refused.
        if (*h < 1 || *h > 12) return std::nullopt;
        *h = *h % 12 + (SameLetters(marker, "PM") ? 12 : 0);
        in = probe;
    }
    if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
    return hours(*h) + minutes(*m) + seconds(s) + fraction;
}

/// "Z", "GMT", "UTC", "+05:30", "-0500", "+05", or nothing (UTC).
std::optional<minutes> ReadZone(Reader& in) {
    if (in.AtEnd()) return minutes(0);
    if (in.rest.front() == '+' || in.rest.front() == '-') {
        int sign = in.rest.front() == '-' ? -1 : 1;
        in.rest.remove_prefix(1);
        size_t digits = 0;
        auto h = in.Number(4, &digits);
        if (!h) return std::nullopt;
        int hh = *h, mm = 0;
        // Four digits hold hours and minutes together: "0530" splits into 5 and 30. Three digits
        // are refused, and one or two are hours that may be followed by ':' and minutes.
        if (digits == 4) {
            hh = *h / 100;
            mm = *h % 100;
        } else if (digits > 2) {
            return std::nullopt;
        } else if (in.Take(':')) {
            auto m = in.Number(2);
            if (!m) return std::nullopt;
            mm = *m;
        }
        minutes offset = hours(hh) + minutes(mm);
        if (mm > 59 || offset > kLargestZoneOffset) return std::nullopt;
        // The sign is applied last so that it covers the minutes too: "-0530" is -330 minutes.
        return sign * offset;
    }
    std::string_view zone = in.Word();
    if (SameLetters(zone, "Z") || SameLetters(zone, "GMT") || SameLetters(zone, "UTC")) return minutes(0);
    return std::nullopt;
}

}  // namespace

DateTimeOffset DateTimeOffset::MinValue() { return {sys_days(year(kFirstYear) / 1 / 1)}; }
DateTimeOffset DateTimeOffset::MaxValue() { return {sys_days(year(kEndYear) / 1 / 1)}; }

namespace DateTimeText {

std::optional<DateTimeOffset> Parse(std::string_view text) {
    Reader in{text};
    in.SkipSpaces();
    if (!in.AtEnd() && std::isalpha(static_cast<unsigned char>(in.rest.front()))) {
        // The word must name a weekday, but it is not compared with the date that follows.
        if (NameIndex(kWeekdays, in.Word()) < 0) return std::nullopt;
        in.Take(',');
        in.SkipSpaces();
    }
    auto date = ReadDate(in);
    if (!date) return std::nullopt;
    if (!in.Take('T')) in.SkipSpaces();
    TimeSpan timeOfDay{0};
    // Without a digit here the time stays midnight, and the rest is read as a zone.
    if (!in.AtEnd() && std::isdigit(static_cast<unsigned char>(in.rest.front()))) {
        auto read = ReadTimeOfDay(in);
        if (!read) return std::nullopt;
        timeOfDay = *read;
        in.SkipSpaces();
    }
    auto offset = ReadZone(in);
    in.SkipSpaces();
    if (!offset || !in.AtEnd()) return std::nullopt;
    engine::UtcTime clock = sys_days(*date) + timeOfDay;
    // The text gives a wall clock reading, so the offset is subtracted to get the instant: 13:04
    // at +05:30 is 07:34 UTC.
    return DateTimeOffset(clock - *offset, *offset);
}

std::string ServerString(const DateTimeOffset& value) {
    // floor rounds towards the past, so times before 1970 also land in the right second and day.
    const auto clock = floor<seconds>(value.ClockTime());
    const auto day = floor<days>(clock);
    const year_month_day date{day};
    const hh_mm_ss time{clock - day};
    return fmt::format("{}, {:02}-{}-{:04} {:02}:{:02}:{:02} GMT", kWeekdays[weekday(day).c_encoding()],
                       unsigned(date.day()), kMonths[unsigned(date.month()) - 1], int(date.year()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

}  // namespace DateTimeText

namespace DailyResetMath {

DateTimeOffset NextDayReset(const DateTimeOffset& start, TimeSpan resetTime, TimeSpan dailyResetOffset) {
    // Midnight of start's own calendar day plus the reset time, read on the UTC clock: the
    // shift already holds the server's zone. The loops then make it the first reset after
    // start, whichever day that candidate fell on.
    engine::UtcTime reset = floor<days>(start.ClockTime()) + resetTime + dailyResetOffset;
    while (reset - days(1) > start.utc) reset -= days(1);
    while (reset <= start.utc) reset += days(1);
    // The offset does not move the instant, but FirstOfMonth later reads the calendar day on this
    // clock.
    return {reset, start.offset};
}

DateTimeOffset FirstOfMonth(const DateTimeOffset& reset) {
    const engine::UtcTime clock = reset.ClockTime();
    const auto day = floor<days>(clock);
    const year_month_day date{day};
    if (date.day() == std::chrono::day(1)) return reset;
    // Adding the month to the 1st avoids days the next month lacks, and December rolls into
    // January of the next year.
    const year_month_day nextFirst = year_month_day(date.year() / date.month() / 1) + months(1);
    // The day and time were taken on the shown clock, so the offset comes off again: 15 January
    // 02:00 at +03:00 becomes 1 February 02:00 there, which is 31 January 23:00 UTC.
    return {sys_days(nextFirst) + (clock - day) - reset.offset, reset.offset};
}

int DaysBetweenResets(const DateTimeOffset& start, const DateTimeOffset& end, TimeSpan resetTime,
                      TimeSpan dailyResetOffset) {
    // This counts resets passed, not time elapsed: with a reset at 05:00, going from 04:00 to
    // 06:00 on one day gives 1.
    TimeSpan between = NextDayReset(end, resetTime, dailyResetOffset) - NextDayReset(start, resetTime, dailyResetOffset);
    return between > TimeSpan::zero() ? int(floor<days>(between).count()) : 0;
}

DateTimeOffset PeriodReset(const DateTimeOffset& nextDayReset, const DateTimeOffset& time, double periodHours) {
    const double hours = duration<double, std::ratio<3600>>(nextDayReset - time).count();
    // Drops the part period, so the result does not fall before an earlier time: 30 hours ahead
    // with a period of 24 gives 1, a reset 24 hours before nextDayReset and 6 hours after time.
    const double periods = std::trunc(hours / periodHours);
    return nextDayReset - duration_cast<TimeSpan>(duration<double, std::ratio<3600>>(periods * periodHours));
}

}  // namespace DailyResetMath
