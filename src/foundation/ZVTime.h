#pragma once
// The game's clock: the device's UTC time corrected by the server's, the daily reset, the
// once-per-second display tick and the time spent in the background.
//
// Every timed feature reads time here rather than from the device, because the device clock
// may be wrong or set on purpose. The server sends its time, its zone ("utc_offset") and a
// per-player "utc_offset_jitter"; the reset falls DailyResetTime hours after midnight on the
// server's wall clock, earlier by the jitter, computed in UTC so that it is the same instant
// whatever the device's time zone. The reset broadcast runs on real time, so a slowed or
// paused game does not delay it; a reset that passed in the background is raised on return.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/Singleton.h"

class ZVTime : public MonoSingleton<ZVTime> {
public:
    /// The routine tag of the reset broadcast.
    static constexpr std::string_view BROADCAST_RESET_TAG = "BroadcastResetTag";
    /// A server clock nearer than this to the device's counts as the same clock.
    static constexpr TimeSpan kServerClockTolerance = std::chrono::seconds(30);

    // ---- the clock (it lasts the engine's run, through restarts: engine::RunState) ----

    /// Device UTC now plus the server correction. O(1).
    static DateTimeOffset CurrentTimeUTC();
    /// The same instant shown on the server's wall clock (offset "utc_offset").
    static DateTimeOffset CurrentTime();
    /// Stores the server correction, the server's zone and the reset jitter.
    static void SetServerOffset(TimeSpan clientServerOffset, TimeSpan timezoneOffset, TimeSpan jitterOffset);
    /// SetServerOffset from a server "player" record: "utc" (a date text; device now when
    /// absent) less device now, taken as zero under kServerClockTolerance either way, and
    /// "utc_offset" and "utc_offset_jitter" in hours (fractions allowed, missing is 0).
    static void ApplyServerClock(const engine::Dictionary& player);

    /// The first reset strictly after CurrentTime, at the server's offset.
    static DateTimeOffset GetNextDayReset();
    /// The first reset strictly after `start`, at `start`'s offset. O(1).
    static DateTimeOffset GetNextDayReset(const DateTimeOffset& start);
    /// The first reset that falls on the first day of a month (on the server's clock).
    static DateTimeOffset GetNextMonthReset();
    /// From CurrentTime to the next reset; always positive.
    static TimeSpan GetRemainingTimeUntilReset();
    /// Resets between the two moments: 0 within one reset day, 1 across one reset, never
    /// below 0.
    static int GetDaysElapsed(const DateTimeOffset& start, const DateTimeOffset& end);

    /// The text under `key` parsed as a date-time (DateTimeText::Parse); `valueIfInvalid`
    /// when the key is missing or the text does not parse.
    static DateTimeOffset ParseDateTimeOffset(std::string_view key, const engine::Dictionary& dictionary,
                                              const DateTimeOffset& valueIfInvalid);
    /// The server's date form, "Mon, 05-Jan-2026 13:04:05 GMT"; pass a UTC value.
    static std::string GetServerDateTimeOffsetString(const DateTimeOffset& value);

    /// Real seconds of all frames shorter than a second: the player's active play time.
    static double& TotalActiveGameTime() { return Clock().totalActiveGameTime; }

    // ---- the component ----

    /// Raised on every return to the foreground, and once at load, with the seconds spent
    /// in the background.
    engine::Event<float> InactiveElapsedTime;
    /// Raised when a daily reset passes; the background seconds when it passed away, else 0.
    engine::Event<float> DailyResetDelegate;
    /// The once-per-second display tick on game time. It runs only while someone is
    /// subscribed: the first subscriber starts it (first after game time modulo 1 s), and it
    /// stops in the frame the last one leaves.
    engine::Event<> GlobalUISecondTick;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnEnterBackgroundAction();
    void OnEnterForegroundAction();
    void DailyResetHandler(float elapsedInactiveTime);
    /// After `waitSeconds` of real time, and once the device clock reaches the armed
    /// reset, raises DailyResetDelegate(elapsedInactiveTime).
    void BroadcastDailyReset(double waitSeconds, float elapsedInactiveTime);
    engine::Routine BroadcastDailyResetRoutine(double waitSeconds, float elapsedInactiveTime);
    engine::Routine SecondTickRoutine();
    static engine::UtcTime DeviceNow();
    static TimeSpan DailyResetTime();

    struct ClockState {
        TimeSpan clientServerOffset{};
        TimeSpan timezoneOffset{};
        TimeSpan jitterOffset{};
        TimeSpan dailyResetOffset{};
        DateTimeOffset lastInactiveTime = DateTimeOffset::MinValue();
        double totalActiveGameTime = 0;
    };
    static ClockState& Clock() { return engine::RunState::Current().Get<ClockState>(); }

    /// The device time at which the armed reset is due; MaxValue until first armed.
    DateTimeOffset resetThresholdTime = DateTimeOffset::MaxValue();
    engine::RoutineHandle secondTick_;
    engine::Subscription gameLoadedSubscription_;
    engine::Subscription dailyResetSubscription_;
};
