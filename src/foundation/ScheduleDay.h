#pragma once
// The day of a weekly schedule (the dungeons') on a clock whose days start at the daily reset.

#include "src/foundation/DateTimeOffset.h"

/// The weekday, Monday 0 to Sunday 6, of the day `time`'s own clock is in when each day starts
/// `resetTime` after midnight. O(1).
int ScheduleWeekday(const DateTimeOffset& time, TimeSpan resetTime);
