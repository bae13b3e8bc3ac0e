#pragma once
// A date-time with an offset from UTC, its invariant text forms, and the calendar maths of
// the daily reset.
//
// The instant is kept in UTC; the offset only says on which wall clock it is shown, so two
// values compare by instant whatever their offsets. Everything here is computed in UTC and
// fixed offsets: the device's time zone (and the C library's local time) is never consulted,
// so a reset falls at the same instant on every device.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/Time.h"

using TimeSpan = engine::UtcTime::duration;

struct DateTimeOffset {
    engine::UtcTime utc{};          ///< the instant
    std::chrono::minutes offset{};  ///< the wall clock it is shown on, east of UTC positive

    DateTimeOffset() = default;
    /// A UTC time converts implicitly: it is that instant shown at offset 0.
    DateTimeOffset(engine::UtcTime instant, std::chrono::minutes clockOffset = {}) : utc(instant), offset(clockOffset) {}

    /// The earliest and the latest values the game deals in (1800 and 2200): far enough apart
    /// to stand for "never", near enough that any difference with a real time fits a TimeSpan.
    static DateTimeOffset MinValue();
    static DateTimeOffset MaxValue();

    /// The reading of this value's wall clock, as a calendar value (not an instant).
    engine::UtcTime ClockTime() const { return utc + offset; }
    /// The same instant shown at `clockOffset`.
    DateTimeOffset ToOffset(std::chrono::minutes clockOffset) const { return {utc, clockOffset}; }

    friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) { return a.utc == b.utc; }
    friend auto operator<=>(const DateTimeOffset& a, const DateTimeOffset& b) { return a.utc <=> b.utc; }
    friend DateTimeOffset operator+(const DateTimeOffset& a, TimeSpan span) { return {a.utc + span, a.offset}; }
    friend DateTimeOffset operator-(const DateTimeOffset& a, TimeSpan span) { return {a.utc - span, a.offset}; }
    friend TimeSpan operator-(const DateTimeOffset& a, const DateTimeOffset& b) { return a.utc - b.utc; }
};

namespace DateTimeText {
/// Parses a date-time under invariant rules: an optional weekday ("Mon,"), a date
/// ("2026-01-05", "05-Jan-2026", "05 Jan 2026" or "01/05/2026"), an optional time
/// ("13:04", "13:04:05.123", with "AM"/"PM" on a twelve-hour clock) and an optional zone
/// ("Z", "GMT", "UTC", "+05:30", "-0500"). A text without a zone is read as UTC. Nothing
/// when the text is not such a date or names an impossible one. O(length).
std::optional<DateTimeOffset> Parse(std::string_view text);
/// "ddd, dd-MMM-yyyy HH:mm:ss" on `value`'s own clock, followed by " GMT":
/// "Mon, 05-Jan-2026 13:04:05 GMT". Callers pass a UTC value.
std::string ServerString(const DateTimeOffset& value);
}  // namespace DateTimeText

namespace DailyResetMath {
/// The first reset strictly after `start`, shown at `start`'s offset. Resets fall every day
/// at `resetTime` after midnight on the UTC clock, shifted by `dailyResetOffset` (the
/// negated server zone and jitter). O(1).
DateTimeOffset NextDayReset(const DateTimeOffset& start, TimeSpan resetTime, TimeSpan dailyResetOffset);
/// `reset` when its clock shows the first of a month; otherwise the same clock time on the
/// first day of the following month. O(1).
DateTimeOffset FirstOfMonth(const DateTimeOffset& reset);
/// Whole days from the reset after `start` to the reset after `end`; 0 when end is earlier.
int DaysBetweenResets(const DateTimeOffset& start, const DateTimeOffset& end, TimeSpan resetTime,
                      TimeSpan dailyResetOffset);
/// The first of the resets every `periodHours` hours, counted back from `nextDayReset`, at or
/// after `time` (`nextDayReset` itself when `time` is less than a period before it), at
/// `nextDayReset`'s offset. `periodHours` must be positive.
DateTimeOffset PeriodReset(const DateTimeOffset& nextDayReset, const DateTimeOffset& time, double periodHours);
}  // namespace DailyResetMath
