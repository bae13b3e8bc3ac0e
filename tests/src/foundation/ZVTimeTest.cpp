/*
 * Checks ZVTime's daily and monthly resets, server-corrected time, date parsing and events against
 * a device clock the tests control. ClockTest builds that clock from a settable start, time spent
 * in the background and the engine's unscaled time, so it advances with frames and never with the
 * host's clock. Sync supplies the server zone, and Background brackets a jump with pause and
 * resume. ArmedClockTest goes one step further and leaves the clock waiting for a reset a chosen
 * time ahead. ZVTime, GameController and ServerVarsModel hold static state, so the fixture puts
 * back what its tests change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "src/app/GDPR.h"
#include "src/app/GameController.h"
#include "src/composition/GameScenes.h"
#include "src/model/ServerVarsModel.h"
#include "src/composition/GameRegistrations.h"
#include "src/composition/SingletonCatalog.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVTime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono;
using engine::Dictionary;
using engine::UtcTime;

// Pure calendar arithmetic that never consults TZ, so expected values stay the same whichever
// DeviceZone is active.
UtcTime At(int y, unsigned mo, unsigned d, int h, int mi = 0, int s = 0) {
    return sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s);
}

/// Sets the device's time zone (TZ) for its lifetime and puts the old one back.
class DeviceZone {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. An unset TZ leaves saved_ empty, which is different from TZ being set to an empty
    // string. tzset makes the C library take up the new zone.
    explicit DeviceZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Unsets TZ when there was none before, then calls tzset again so that the C library's cached
    // zone follows the environment.
    ~DeviceZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Zones east and west of UTC, with and without daylight saving, and a 45-minute one.
constexpr const char* kDeviceZones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9", "NPT-5:45",
                                        "AEST-10AEDT,M10.1.0,M4.1.0/3", "<-12>12"};

/// A headless engine whose device clock is injected: it runs with the engine's real time,
/// and jumps when the game spends time in the background.
class ClockTest : public testing::Test {
protected:
    // The quitting flag is static and the spine test leaves it true, so each fixture starts by
    // clearing it. The clock source captures this and reads the fixture's members whenever the
    // engine asks for the time.
    ClockTest() {
        GameController::isGameQuitting() = false;
        engine.time().SetUtcSource([this] { return DeviceNow(); });
    }
    // Runs before the engine member is destroyed, so instances are reset while the engine still
    // exists. The server offset, reset hour and loaded flag are static and would otherwise carry
    // over into the next test.
    ~ClockTest() override {
        ZVTime::SetServerOffset({}, {}, {});
        ServerVarsModel::DailyResetTime = savedResetTime;
        GameController::isGameLoaded() = false;
        InstanceManager::Reset();
    }

    UtcTime DeviceNow() {
        // Unscaled time keeps the device clock running at time scale 0. Rounding to the nearest
        // tick keeps a sum of frame times from falling just short of a whole second, which the
        // exact comparisons rely on.
        return clockStart + away + round<UtcTime::duration>(duration<double>(engine.time().UnscaledTime()));
    }
    /// The device clock reads `now` at this moment.
    void SetDeviceClock(UtcTime now) {
        away = {};
        // Subtracts the engine time already elapsed, because DeviceNow adds it back. With 5 s run
        // and a wanted 12:00:00, clockStart becomes 11:59:55. Background time is zeroed first for
        // the same reason.
        clockStart = now - round<UtcTime::duration>(duration<double>(engine.time().UnscaledTime()));
    }
    /// A sync without a server time: the zone and jitter only.
    static void Sync(double utcOffsetHours, double jitterHours = 0) {
        ZVTime::ApplyServerClock(Dictionary{{"utc_offset", utcOffsetHours}, {"utc_offset_jitter", jitterHours}});
    }
    /// The game goes to the background for `span` of device time and comes back.
    void Background(UtcTime::duration span) {
        // The jump must fall between the two calls: the pause handler then sees the time before it
        // and the resume handler the time after. No frame runs in between, so engine time does not
        // move.
        engine.SetPaused(true);
        away += span;
        engine.SetPaused(false);
    }
    // Frames are 1/60 s long. Adding 0.5 before the cast rounds to the nearest frame, so 2.9 s
    // gives 174 frames even if the product comes out slightly below 174.
    void RunSeconds(double seconds) { engine.RunFrames(int64_t(seconds * 60 + 0.5)); }

    engine::Engine engine;
    UtcTime clockStart = At(2026, 1, 5, 12);
    UtcTime::duration away{};
    // Read while the fixture is constructed, before a test body can change the static reset hour.
    int savedResetTime = ServerVarsModel::DailyResetTime;
};

// ---- the reset instant -------------------------------------------------------------------

struct ResetCase {
    double utcOffset, jitter;
    int resetHour;
    UtcTime now, expectedReset;
};

// Runs the whole table under each device zone, since the host's local time must not leak into the
// result. No frames run here, so the clock stands still and the remaining time can be compared
// exactly.
TEST_F(ClockTest, DailyResetFallsAtTheServerHourWhateverTheDeviceZone) {
    const ResetCase cases[] = {
        // 01:00 at UTC-5 is 06:00 UTC: before it and after it.
        {-5, 0, 1, At(2026, 1, 5, 5, 59), At(2026, 1, 5, 6)},
        {-5, 0, 1, At(2026, 1, 5, 12), At(2026, 1, 6, 6)},
        // Exactly on a reset: the next one.
        {0, 0, 1, At(2026, 1, 5, 1), At(2026, 1, 6, 1)},
        // A fractional zone: 04:00 at UTC+5:30 is 22:30 UTC the day before.
        {5.5, 0, 4, At(2026, 1, 5, 12), At(2026, 1, 5, 22, 30)},
        // The jitter moves the reset earlier: midnight at UTC+9 less 1 h is 14:00 UTC.
        {9, 1, 0, At(2026, 1, 5, 14), At(2026, 1, 6, 14)},
        // 23:00 at UTC-12 is 11:00 UTC the next calendar day.
        {-12, 0, 23, At(2026, 1, 5, 5), At(2026, 1, 5, 11)},
        // Across the end of a year.
        {-5, 0, 1, At(2026, 12, 31, 23), At(2027, 1, 1, 6)},
    };
    for (const char* zone : kDeviceZones) {
        DeviceZone device(zone);
        for (const ResetCase& c : cases) {
            SCOPED_TRACE(std::string(zone) + " offset " + std::to_string(c.utcOffset) + " at " +
                         ZVTime::GetServerDateTimeOffsetString(c.now));
            ServerVarsModel::DailyResetTime = c.resetHour;
            SetDeviceClock(c.now);
            Sync(c.utcOffset, c.jitter);

            DateTimeOffset next = ZVTime::GetNextDayReset();
            EXPECT_EQ(ZVTime::GetServerDateTimeOffsetString(next.ToOffset({})),
                      ZVTime::GetServerDateTimeOffsetString(c.expectedReset));
            // The displayed offset is the zone without the jitter: the UTC+9 case with 1 h of
            // jitter still shows 540 minutes, although its reset instant has moved. The zone of
            // 5.5 gives 330.
            EXPECT_EQ(next.offset, minutes(int(c.utcOffset * 60))) << "shown on the server's clock";
            EXPECT_EQ(ZVTime::GetRemainingTimeUntilReset(), c.expectedReset - c.now);
            // The start's own offset changes nothing but the display.
            EXPECT_EQ(ZVTime::GetNextDayReset(ZVTime::CurrentTimeUTC()).utc, c.expectedReset);
            EXPECT_EQ(ZVTime::GetNextDayReset(ZVTime::CurrentTimeUTC()).offset, minutes(0));
        }
    }
}

// With no sync the server zone counts as UTC. The device zone is nine hours ahead to expose a
// mix-up: 01:00 in that zone would be 16:00 UTC, not 01:00.
TEST_F(ClockTest, BeforeAnySyncTheResetIsAtTheResetHourUtc) {
    DeviceZone device("JST-9");
    SetDeviceClock(At(2026, 3, 10, 0, 30));
    EXPECT_EQ(ZVTime::GetNextDayReset().utc, At(2026, 3, 10, 1));
}

// Counts reset instants crossed, not 24-hour spans: one minute across 01:00 counts 1, while 23 h
// 29 min between two resets counts 0. From noon on the 5th to noon on the 8th, the resets on the
// 6th, 7th and 8th give 3.
TEST_F(ClockTest, DaysElapsedCountsResetsBetweenTwoMoments) {
    Sync(0);  // resets at 01:00 UTC
    EXPECT_EQ(ZVTime::GetDaysElapsed(At(2026, 1, 5, 0, 59), At(2026, 1, 5, 1, 0)), 1) << "one minute apart";
    EXPECT_EQ(ZVTime::GetDaysElapsed(At(2026, 1, 5, 1, 30), At(2026, 1, 6, 0, 59)), 0) << "one reset day";
    EXPECT_EQ(ZVTime::GetDaysElapsed(At(2026, 1, 5, 12), At(2026, 1, 8, 12)), 3);
    EXPECT_EQ(ZVTime::GetDaysElapsed(At(2026, 1, 8, 12), At(2026, 1, 5, 12)), 0) << "end before start";
    // Moments shown at other offsets count by instant.
    EXPECT_EQ(ZVTime::GetDaysElapsed(DateTimeOffset(At(2026, 1, 5, 0, 59), hours(-5)),
                                     DateTimeOffset(At(2026, 1, 5, 1, 1), hours(9))),
              1);
}

// The day is judged on the server's calendar. 05:00 UTC on 1 March is midnight there, so that
// day's reset is still ahead; at 07:00 UTC it has passed and the answer moves to April. The
// December case checks the step into a new year.
TEST_F(ClockTest, MonthResetIsTheFirstResetOnADayOne) {
    Sync(-5);  // resets at 06:00 UTC, 01:00 on the server's clock
    SetDeviceClock(At(2026, 3, 1, 5));
    EXPECT_EQ(ZVTime::GetNextMonthReset().utc, At(2026, 3, 1, 6)) << "today is the first";
    SetDeviceClock(At(2026, 3, 1, 7));
    EXPECT_EQ(ZVTime::GetNextMonthReset().utc, At(2026, 4, 1, 6));
    SetDeviceClock(At(2026, 12, 15, 7));
    EXPECT_EQ(ZVTime::GetNextMonthReset().utc, At(2027, 1, 1, 6));
    EXPECT_EQ(ZVTime::GetNextMonthReset().offset, hours(-5));
}

// ---- the server-corrected now ------------------------------------------------------------

TEST_F(ClockTest, ServerTimeCorrectsTheDeviceClockBeyondThirtySeconds) {
    struct Case {
        const char* serverUtc;
        seconds expectedOffset;
    };
    // The device reads Mon, 05-Jan-2026 12:00:00 UTC.
    const Case cases[] = {
        {"Mon, 05-Jan-2026 12:00:29 GMT", seconds(0)},
        {"Mon, 05-Jan-2026 11:59:31 GMT", seconds(0)},
        {"Mon, 05-Jan-2026 12:00:30 GMT", seconds(30)},
        {"2026-01-05T14:00:00Z", hours(2)},
        {"2026-01-05T09:00:00-05:00", hours(2)},
        {"05-Jan-2026 10:00:00 GMT", hours(-2)},
        {"not a date", seconds(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverUtc);
        SetDeviceClock(At(2026, 1, 5, 12));
        ZVTime::ApplyServerClock(Dictionary{{"utc", c.serverUtc}, {"utc_offset", -5.0}});
        EXPECT_EQ(ZVTime::CurrentTimeUTC().utc, At(2026, 1, 5, 12) + c.expectedOffset);
        EXPECT_EQ(ZVTime::CurrentTimeUTC().offset, minutes(0));
        // The same instant on the server's wall clock.
        EXPECT_EQ(ZVTime::CurrentTime(), ZVTime::CurrentTimeUTC());
        EXPECT_EQ(ZVTime::CurrentTime().ClockTime(), At(2026, 1, 5, 7) + c.expectedOffset);
    }
    // The correction moves with the device clock.
    RunSeconds(2);
    EXPECT_EQ(ZVTime::CurrentTimeUTC().utc, At(2026, 1, 5, 12, 0, 2));
}

// A form without a zone is read as UTC, and a numeric offset is subtracted to reach the instant:
// 13:04:05 at +05:30 is 07:34:05 UTC. The rejected texts include an impossible date, hour 24, hour
// 13 with PM, an offset of 15 hours, an unsupported zone name and a year too early.
TEST(DateTimeText, ParsesTheServerAndIsoFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<UtcTime> instant;
        minutes offset{0};
    };
    const Case cases[] = {
        {"Mon, 05-Jan-2026 13:04:05 GMT", At(2026, 1, 5, 13, 4, 5)},
        {"Thu, 8 Jul 2021 20:00:00 UTC", At(2021, 7, 8, 20)},
        {"2026-01-05T13:04:05.250Z", At(2026, 1, 5, 13, 4, 5) + milliseconds(250)},
        {"2026-01-05 13:04:05+05:30", At(2026, 1, 5, 7, 34, 5), minutes(330)},
        {"2026-01-05T13:04:05-0500", At(2026, 1, 5, 18, 4, 5), minutes(-300)},
        {"01/05/2026 01:04:05 PM", At(2026, 1, 5, 13, 4, 5)},
        {"01/05/2026 12:00:00 AM", At(2026, 1, 5, 0)},
        {"2026-01-05", At(2026, 1, 5, 0)},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2026-01-05T24:00:00Z", std::nullopt},
        {"01/05/2026 13:00:00 PM", std::nullopt},
        {"2026-01-05T10:00:00+15:00", std::nullopt},
        {"2026-01-05T10:00:00 EST", std::nullopt},
        {"Funday, 05-Jan-2026 13:04:05 GMT", std::nullopt},
        {"1500-01-01", std::nullopt},
        {"", std::nullopt},
        {"12345", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTimeText::Parse(c.text);
        // Stops the test on a mismatch, because the lines below dereference both optionals. Past
        // the continue, both hold a value.
        ASSERT_EQ(parsed.has_value(), c.instant.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->utc, *c.instant);
        EXPECT_EQ(parsed->offset, c.offset);
    }
    EXPECT_EQ(DateTimeText::ServerString(At(2026, 1, 5, 13, 4, 5)), "Mon, 05-Jan-2026 13:04:05 GMT");
    // A round trip through Parse and ServerString on a leap day, with single-digit seconds to
    // check the zero padding.
    EXPECT_EQ(DateTimeText::ServerString(DateTimeText::Parse("Sun, 29-Feb-2032 00:00:09 GMT").value()),
              "Sun, 29-Feb-2032 00:00:09 GMT");
}

TEST(DateTimeText, ParseDateTimeOffsetFallsBackOnMissingOrBadValues) {
    testsupport::LogCapture quiet;
    const DateTimeOffset fallback(At(2000, 1, 1, 0));
    const Dictionary data{{"good", "2026-01-05T00:00:00Z"}, {"bad", "soon"}, {"number", int64_t(5)}};
    EXPECT_EQ(ZVTime::ParseDateTimeOffset("good", data, fallback).utc, At(2026, 1, 5, 0));
    // Three ways to end up with the fallback: text that is no date, a value that is not a string,
    // and an absent key.
    for (const char* key : {"bad", "number", "missing"})
        EXPECT_EQ(ZVTime::ParseDateTimeOffset(key, data, fallback).utc, fallback.utc) << key;
}

// ---- the component -----------------------------------------------------------------------

TEST_F(ClockTest, SecondTickRunsOncePerGameSecondOnlyWhileSubscribed) {
    ZVTime* clock = ZVTime::instance();
    ASSERT_NE(clock, nullptr);
    engine.RunFrames(5);
    // Baseline taken after a few frames and before subscribing, so the final check can tell that
    // the tick's routine has gone.
    const size_t idle = engine.routines().Count();

    int ticks = 0;
    auto display = clock->GlobalUISecondTick.Subscribe([&] { ++ticks; });
    int frames = 0;
    // Stepping until the first tick aligns the test with the tick's phase, so the next one is due
    // exactly 60 frames later. The limit of 70 frames ends the loop if no tick arrives.
    while (ticks == 0 && frames < 70) {
        engine.Step();
        ++frames;
    }
    ASSERT_EQ(ticks, 1) << "the first tick comes within a second";
    engine.RunFrames(59);
    EXPECT_EQ(ticks, 1);
    engine.RunFrames(1);
    EXPECT_EQ(ticks, 2) << "60 frames are one second";
    engine.RunFrames(180);
    EXPECT_EQ(ticks, 5);

    // On game time: at half speed a tick takes two seconds of frames.
    engine.time().SetTimeScale(0.5f);
    engine.RunFrames(120);
    EXPECT_EQ(ticks, 6);
    engine.time().SetTimeScale(1);

    display.Reset();
    engine.RunFrames(120);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(engine.routines().Count(), idle) << "no repeating tick without a display";
}

TEST_F(ClockTest, BackgroundTimeIsMeasuredAcrossPauseAndResume) {
    ZVTime* clock = ZVTime::instance();
    std::vector<float> elapsed;
    auto sub = clock->InactiveElapsedTime.Subscribe([&](float seconds) { elapsed.push_back(seconds); });

    Background(hours(1));
    EXPECT_TRUE(elapsed.empty()) << "ignored until the game has loaded";

    GameController::isGameLoaded() = true;
    // The loaded flag was set just before, so this trip is measured: 90 minutes arrive as 5400
    // seconds.
    Background(minutes(90));
    ASSERT_EQ(elapsed.size(), 1u);
    EXPECT_FLOAT_EQ(elapsed[0], 5400);
    // The server correction applies on both sides and cancels out.
    ZVTime::SetServerOffset(hours(3), {}, {});
    Background(seconds(42));
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_FLOAT_EQ(elapsed[1], 42);
}

TEST_F(ClockTest, ActiveTimeAddsRealFrameTimeOnly) {
    // The result is dropped: the call is there so that the component exists while the frames run.
    ZVTime::instance();
    // Starting from 10 shows that frame time is added to the total rather than replacing it: 120
    // frames at time scale 0 bring it to 12. The total is static, so the test ends by setting it
    // back to 0.
    ZVTime::TotalActiveGameTime() = 10;
    engine.time().SetTimeScale(0);  // a paused battle still counts as play
    RunSeconds(2);
    EXPECT_NEAR(ZVTime::TotalActiveGameTime(), 12, 1e-4);
    engine.time().SetTimeScale(1);
    ZVTime::TotalActiveGameTime() = 0;
}

/// The clock armed for a reset `untilReset` ahead (server zone UTC, reset at 01:00).
class ArmedClockTest : public ClockTest {
protected:
    // The zone and device clock are set before the resume that arms the reset, because the waiting
    // time is worked out from them. With 3 s asked for, the clock reads 00:59:57. The zero-length
    // trip also raises InactiveElapsedTime, so that entry is cleared and tests count only later
    // ones.
    void Arm(UtcTime::duration untilReset) {
        Sync(0);
        SetDeviceClock(At(2026, 1, 5, 1) - untilReset);
        clock = ZVTime::instance();
        resets = clock->DailyResetDelegate.Subscribe([this](float seconds) { resetArguments.push_back(seconds); });
        inactive = clock->InactiveElapsedTime.Subscribe([this](float seconds) { inactiveArguments.push_back(seconds); });
        GameController::isGameLoaded() = true;
        Background({});  // as at load: arms the reset
        inactiveArguments.clear();
    }
    ZVTime* clock = nullptr;
    std::vector<float> resetArguments, inactiveArguments;
    // Declared after the vectors their callbacks write to, so they are destroyed before them, and
    // before ClockTest's destructor runs.
    engine::Subscription resets, inactive;
};

TEST_F(ArmedClockTest, ResetIsRaisedWhenItsMomentPassesOnRealTime) {
    Arm(seconds(3));
    engine.time().SetTimeScale(0);  // real time: a paused game does not hold the reset back
    // 174 frames bring the clock to 2.9 s, just short of the moment; the 12 frames after that
    // reach 3.1 s and cross it.
    RunSeconds(2.9);
    EXPECT_TRUE(resetArguments.empty());
    RunSeconds(0.2);
    ASSERT_EQ(resetArguments.size(), 1u);
    EXPECT_EQ(resetArguments[0], 0) << "not from the background";
    engine.time().SetTimeScale(1);

    // The clock re-arms itself a second later, for the next day's reset.
    RunSeconds(1.1);
    // Re-arming goes through the same path as a resume, so it raises InactiveElapsedTime with
    // almost no elapsed time. The next reset is a day away, so five more seconds raise nothing.
    ASSERT_EQ(inactiveArguments.size(), 1u);
    EXPECT_NEAR(inactiveArguments[0], 0, 0.1);
    RunSeconds(5);
    EXPECT_EQ(resetArguments.size(), 1u);
}

// The elapsed time is raised during the resume itself, while the reset needs one more frame. Its
// argument is the whole background time, 7200 s, not the time since the reset passed.
TEST_F(ArmedClockTest, ResetThatPassedInTheBackgroundIsRaisedOnReturn) {
    Arm(minutes(1));
    Background(hours(2));
    ASSERT_EQ(inactiveArguments.size(), 1u);
    EXPECT_FLOAT_EQ(inactiveArguments[0], 7200);
    engine.Step();
    ASSERT_EQ(resetArguments.size(), 1u) << "raised at once on return";
    EXPECT_FLOAT_EQ(resetArguments[0], 7200);

    // Re-armed one second later for tomorrow's reset: nothing more is raised meanwhile.
    RunSeconds(1.1);
    EXPECT_EQ(inactiveArguments.size(), 2u);
    RunSeconds(3);
    EXPECT_EQ(resetArguments.size(), 1u);
}

TEST_F(ArmedClockTest, ReturnBeforeTheResetRearmsWithoutRaising) {
    Arm(seconds(40));
    Background(seconds(30));
    engine.Step();
    EXPECT_TRUE(resetArguments.empty());
    // One step and 570 frames after the return make about 9.5 s of the ten that remain; 42 more
    // frames pass the moment. The reset then falls in the foreground, so its argument is 0.
    RunSeconds(9.5);
    EXPECT_TRUE(resetArguments.empty()) << "armed for the remaining ten seconds, not forty";
    RunSeconds(0.7);
    ASSERT_EQ(resetArguments.size(), 1u);
    EXPECT_EQ(resetArguments[0], 0);
}

TEST_F(ArmedClockTest, DestroyedClockRaisesNothing) {
    Arm(seconds(2));
    engine::Destroy(&clock->gameObject());
    // One frame lets the destruction take effect before time runs past the armed moment at 2 s.
    // The subscriptions are still held, so an event would have been recorded.
    engine.Step();
    RunSeconds(3);
    EXPECT_TRUE(resetArguments.empty());
}

// ---- with the spine ----------------------------------------------------------------------

TEST_F(ClockTest, SpineHearsTheDailyResetAfterLoading) {
    testsupport::TempFolder folder;
    // The data path is redirected before the preferences are touched, so the test writes to the
    // temporary folder.
    engine::DataFolder::SetPath(folder.Path());
    testsupport::LogCapture capture;
    DeclareAllSingletons();
    RegisterGame();
    InstanceManager::Declare<ZVTime>("ZVTime");
    RegisterGameScenes(engine.scenes());
    Sync(0);
    SetDeviceClock(At(2026, 1, 5, 0, 59, 57));
    engine::Preferences::Default().SetInt(std::string(GDPR::kPrivacyAcceptedKey), 1);  // not a first start
    engine.scenes().LoadScene("LoadingScene");
    engine.scenes().ProcessPendingLoad(engine.world());
    engine.RunFrames(3);
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_FALSE(capture.Contains("GameController::DailyResetHandler"));

    RunSeconds(3.5);
    EXPECT_TRUE(capture.Contains("GameController::DailyResetHandler")) << "armed at load, raised at 01:00";

    // Undoes the process-wide state this test set up. The data path is cleared last, while the
    // folder still exists, since folder is declared first and so destroyed after the other locals.
    GameController::isGameQuitting() = true;
    GameController::gameState() = GameState::Init;
    engine.world().Clear();
    InstanceManager::ClearDeclarations();
    engine::DataFolder::SetPath({});
}

}  // namespace
