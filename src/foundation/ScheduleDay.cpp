/*
 * Moves the clock back by the reset time, so hours before it belong to the previous day.
 */
#include "src/foundation/ScheduleDay.h"

#include <chrono>

int ScheduleWeekday(const DateTimeOffset& time, TimeSpan resetTime) {
    const auto day = std::chrono::floor<std::chrono::days>((time - resetTime).ClockTime());
    // c_encoding gives Sunday 0, so Sunday becomes (0 + 6) % 7 = 6 and Monday 0.
    return int((std::chrono::weekday(day).c_encoding() + 6) % 7);
}
