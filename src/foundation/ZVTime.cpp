#include "src/foundation/ZVTime.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ServerVarsView.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/TweenHelpers.h"

namespace {

using namespace std::chrono;

// How often the broadcast looks at the device clock once its wait is over.
constexpr double kBroadcastPollSeconds = 0.1;
// The clock's own re-arm waits this long after a reset, so the next reset is computed
// clearly past the one just raised.
constexpr double kRearmDelaySeconds = 1;
// A frame this long or longer was a stall or the background, not play.
constexpr float kLongestActiveFrameSeconds = 1;
// The server's zone and jitter are hours; anything beyond a day is a broken value.
constexpr double kLargestOffsetHours = 24;

TimeSpan FromHours(double value) {
    double hoursValue = std::isfinite(value) ? std::clamp(value, -kLargestOffsetHours, kLargestOffsetHours) : 0;
    return duration_cast<TimeSpan>(duration<double, std::ratio<3600>>(hoursValue));
}

double ToSeconds(TimeSpan span) { return duration<double>(span).count(); }

// In doubles, so that a span from MinValue to any time cannot overflow.
double SecondsBetween(const DateTimeOffset& from, const DateTimeOffset& to) {
    return duration<double>(to.utc.time_since_epoch()).count() - duration<double>(from.utc.time_since_epoch()).count();
}

}  // namespace

// ---- the clock -----------------------------------------------------------------------------

engine::UtcTime ZVTime::DeviceNow() { return engine::Time::Current().UtcNow(); }

TimeSpan ZVTime::DailyResetTime() { return hours(ServerVarsView::Current().dailyResetTime); }

DateTimeOffset ZVTime::CurrentTimeUTC() { return DeviceNow() + Clock().clientServerOffset; }

DateTimeOffset ZVTime::CurrentTime() { return CurrentTimeUTC().ToOffset(round<minutes>(Clock().timezoneOffset)); }

void ZVTime::SetServerOffset(TimeSpan clientServer, TimeSpan timezone, TimeSpan jitter) {
    Clock().clientServerOffset = clientServer;
    Clock().timezoneOffset = timezone;
    Clock().jitterOffset = jitter;
    // The reset's shift from UTC midnight: into the server's zone, earlier by the jitter.
    // The device's own zone plays no part, so every device resets at the same instant.
    Clock().dailyResetOffset = -Clock().timezoneOffset - Clock().jitterOffset;
}

void ZVTime::ApplyServerClock(const engine::Dictionary& player) {
    const DateTimeOffset deviceNow = DeviceNow();
    TimeSpan difference = ParseDateTimeOffset(PlayerSyncTags::UTC, player, deviceNow) - deviceNow;
    if (abs(difference) < kServerClockTolerance) difference = TimeSpan::zero();
    SetServerOffset(difference, FromHours(ZVTool::GetValueOrDefault<double>(PlayerSyncTags::UTCOffset, player, 0.0)),
                    FromHours(ZVTool::GetValueOrDefault<double>(PlayerSyncTags::UTCOffsetJitter, player, 0.0)));
}

DateTimeOffset ZVTime::GetNextDayReset() { return GetNextDayReset(CurrentTime()); }

DateTimeOffset ZVTime::GetNextDayReset(const DateTimeOffset& start) {
    return DailyResetMath::NextDayReset(start, DailyResetTime(), Clock().dailyResetOffset);
}

DateTimeOffset ZVTime::GetNextMonthReset() { return DailyResetMath::FirstOfMonth(GetNextDayReset()); }

TimeSpan ZVTime::GetRemainingTimeUntilReset() {
    DateTimeOffset now = CurrentTime();
    return GetNextDayReset(now) - now;
}

int ZVTime::GetDaysElapsed(const DateTimeOffset& start, const DateTimeOffset& end) {
    return DailyResetMath::DaysBetweenResets(start, end, DailyResetTime(), Clock().dailyResetOffset);
}

DateTimeOffset ZVTime::ParseDateTimeOffset(std::string_view key, const engine::Dictionary& dictionary,
                                           const DateTimeOffset& valueIfInvalid) {
    if (!dictionary.Find(key)) return valueIfInvalid;
    return DateTimeText::Parse(ZVTool::GetValueOrEmpty<std::string>(key, dictionary)).value_or(valueIfInvalid);
}

std::string ZVTime::GetServerDateTimeOffsetString(const DateTimeOffset& value) {
    return DateTimeText::ServerString(value);
}

// ---- creation and the background -------------------------------------------------------------

void ZVTime::Awake() {
    if (GameSpine* spine = GameSpine::current())
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { OnEnterForegroundAction(); });
    dailyResetSubscription_ = DailyResetDelegate.Subscribe([this](float elapsed) { DailyResetHandler(elapsed); });
}

void ZVTime::OnDestroy() {
    engine::RoutineScheduler::Current().StopTag(std::string(BROADCAST_RESET_TAG));
    gameLoadedSubscription_.Reset();
    dailyResetSubscription_.Reset();
}

void ZVTime::OnApplicationPause(bool paused) {
    if (!GameSpine::isGameLoaded()) return;
    if (paused)
        OnEnterBackgroundAction();
    else
        OnEnterForegroundAction();
}

void ZVTime::OnEnterBackgroundAction() { Clock().lastInactiveTime = CurrentTimeUTC(); }

void ZVTime::OnEnterForegroundAction() {
    const float elapsed = float(std::max(0.0, SecondsBetween(Clock().lastInactiveTime, CurrentTimeUTC())));
    InactiveElapsedTime.Invoke(elapsed);

    // Always positive: the next reset is strictly after now.
    const TimeSpan remaining = GetRemainingTimeUntilReset();
    engine::RoutineScheduler::Current().StopTag(std::string(BROADCAST_RESET_TAG));
    if (resetThresholdTime.utc <= DeviceNow()) {
        // The armed reset passed while the game was away.
        BroadcastDailyReset(0, elapsed);
        return;
    }
    resetThresholdTime = DeviceNow() + remaining;
    BroadcastDailyReset(ToSeconds(remaining), 0);
}

// ---- the daily reset -------------------------------------------------------------------------

void ZVTime::BroadcastDailyReset(double waitSeconds, float elapsedInactiveTime) {
    StartRoutine(BroadcastDailyResetRoutine(waitSeconds, elapsedInactiveTime), std::string(BROADCAST_RESET_TAG));
}

engine::Routine ZVTime::BroadcastDailyResetRoutine(double waitSeconds, float elapsedInactiveTime) {
    co_await engine::WaitRealSeconds(waitSeconds);
    // Real time and the device clock may drift apart (a stalled frame, a clock change):
    // the device clock has the last word.
    while (DeviceNow() < resetThresholdTime.utc) co_await engine::WaitRealSeconds(kBroadcastPollSeconds);
    DailyResetDelegate.Invoke(elapsedInactiveTime);
}

void ZVTime::DailyResetHandler(float) {
    ZVTool::ScheduleCallback(
        kRearmDelaySeconds,
        [this] {
            resetThresholdTime = DeviceNow() + GetRemainingTimeUntilReset();
            Clock().lastInactiveTime = CurrentTimeUTC();
            OnEnterForegroundAction();
        },
        this);
}

// ---- per frame: active time and the display tick ---------------------------------------------

void ZVTime::Update() {
    const float real = engine::Time::Current().UnscaledDeltaTime();
    if (real < kLongestActiveFrameSeconds) TotalActiveGameTime() += real;

    const bool wanted = GlobalUISecondTick.Count() > 0;
    const bool running = engine::RoutineScheduler::Current().IsRunning(secondTick_);
    if (wanted && !running)
        secondTick_ = StartRoutine(SecondTickRoutine());
    else if (!wanted && running)
        StopRoutine(secondTick_);
}

engine::Routine ZVTime::SecondTickRoutine() {
    const engine::Time& time = engine::Time::Current();
    // First after (game time modulo 1 s), then every game second, on absolute targets so
    // that frame rounding does not accumulate.
    double next = time.GameTime() + std::fmod(time.GameTime(), 1.0);
    for (;;) {
        co_await engine::WaitSeconds(next - time.GameTime());
        GlobalUISecondTick.Invoke();
        next += 1;
    }
}
