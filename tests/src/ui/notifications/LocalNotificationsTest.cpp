// The local notifications: what leaving the game hands to the platform (the play reminders,
// the quiet hours, the priority windows), the return that cancels it, and the store
// "notifications.bin".

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"
#include "engine/storage/Files.h"
#include "src/ui/GameNotificationsController.h"
#include "src/ui/NotificationSerializer.h"
#include "src/ui/OptionsController.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using namespace std::chrono;
using Controller = GameNotificationsController;

/// A wall-clock time of 2026-03-10 (a Tuesday) at the test's offset of +01:00.
DateTimeOffset At(int hour, int minute = 0, int day = 10) {
    const sys_days date = year(2026) / March / day;
    // DateTimeOffset is built from the UTC instant and the offset, so the offset is taken off the
    // wall clock first: At(8) is 07:00 UTC, shown as 08:00.
    const minutes offset(60);
    return DateTimeOffset(date + hours(hour) + minutes(minute) - offset, offset);
}

// Loss and return of focus stand for leaving and coming back. The game's clock and offset are both
// under the test's control, so the expected times do not depend on the machine or its time zone.
class LocalNotifications : public paneltest::InTheMenus {
protected:
    LocalNotifications() {
        // The source reads `now` at each call, so a test moves the game's clock by assigning to
        // it. The member already holds its default here, as members are initialized before the
        // constructor's body runs.
        Engine().time().SetUtcSource([this] { return now.utc; });
        Notifications().SetLocalOffset(minutes(60));
    }
    static Controller& Notifications() { return *Controller::instance(); }
    static engine::LoggedNotificationPlatform& Platform() {
        // The cast is to a reference, so it throws std::bad_cast if another kind of platform is
        // installed.
        return dynamic_cast<engine::LoggedNotificationPlatform&>(engine::NotificationPlatform::Current());
    }
    /// The delivery times the platform holds, on the test's wall clock.
    static std::vector<DateTimeOffset> ScheduledTimes() {
        std::vector<DateTimeOffset> times;
        // Keeps the platform's own order, which the first test relies on. Each scheduled
        // notification must have a delivery time, as it is dereferenced unchecked.
        for (const engine::PlatformNotification& n : Platform().Scheduled())
            times.push_back(DateTimeOffset(*n.deliveryTime, minutes(60)));
        return times;
    }
    void Leave() { Engine().SetFocused(false); }
    void Return() { Engine().SetFocused(true); }
    // By default a delivery in the quiet hours is moved and no minimum delay applies; the quiet
    // hours test varies both.
    void Register(DateTimeOffset when, int priority, bool reschedule = true, bool minimum = false) {
        Notifications().CreateAndScheduleBasicLocalNotification(
            "T", "B", when, priority, {.rescheduleIfInQuietPeriod = reschedule, .applyMinimumDeliveryTime = minimum});
    }
    // Keeps the controller's order: registration order at first, and after
    // RemoveLowPriorityNotifications the higher priority first, with the earlier time first among
    // equals.
    std::vector<std::pair<DateTimeOffset, int>> Registered() const {
        std::vector<std::pair<DateTimeOffset, int>> out;
        for (const Controller::Registered& r : Notifications().AllNotifications())
            out.emplace_back(*r.notification->DeliveryTime, r.priority);
        return out;
    }

    DateTimeOffset now = At(23);
};

TEST_F(LocalNotifications, LeavingRegistersThePlayRemindersAtEightInTheMorningAndReturningCancelsThem) {
    struct Case {
        DateTimeOffset leftAt;
        std::vector<DateTimeOffset> expected;
    };
    // The reminders fall one, three and seven days after the day of leaving: 10 gives 11, 13 and
    // 17. Leaving at 07:50 gives the same days, so the 08:00 just ten minutes later is not used.
    const Case cases[] = {
        // Handed over from the last to the first.
        {At(23), {At(8, 0, 17), At(8, 0, 13), At(8, 0, 11)}},
        {At(7, 50), {At(8, 0, 17), At(8, 0, 13), At(8, 0, 11)}},
    };
    for (const Case& c : cases) {
        now = c.leftAt;
        Leave();
        EXPECT_EQ(ScheduledTimes(), c.expected);
        ASSERT_EQ(Platform().Scheduled().size(), 3u);
        const engine::PlatformNotification& first = Platform().Scheduled().back();  // handed over last to first
        EXPECT_EQ(first.title, "The board is waiting");
        EXPECT_EQ(first.smallIcon, Controller::SMALL_NOTIFICATION_ICON_ID);
        EXPECT_EQ(first.channelId, Controller::DEFAULT_CHANNEL_ID);
        ASSERT_TRUE(first.id.has_value());
        EXPECT_GE(*first.id, 0);
        EXPECT_EQ(first.badgeNumber, 1) << "badges in delivery order, the earliest first";
        // Notifications without an id would all enter the set as -1, so two of them would already
        // bring it below three.
        std::set<int> ids;
        for (const engine::PlatformNotification& n : Platform().Scheduled()) ids.insert(n.id.value_or(-1));
        EXPECT_EQ(ids.size(), 3u) << "one id each, though they were made at one moment";
        EXPECT_TRUE(Platform().InBackground());
        EXPECT_FALSE(Notifications().InForeground());

        // A second leave of the run hands them over again: the return cancelled the first ones.
        Return();
        EXPECT_TRUE(Platform().Scheduled().empty());
        EXPECT_TRUE(Notifications().PendingNotifications.empty());
        EXPECT_FALSE(Platform().InBackground());
    }
    // The loop ended with a return, so this is the third leave of the same run.
    Leave();
    EXPECT_EQ(Platform().Scheduled().size(), 3u) << "every leave of a run schedules the reminders";
    Return();
}

TEST_F(LocalNotifications, TheQuietHoursAndTheMinimumDelayMoveADeliveryOrDropIt) {
    // At 01:00 the past time 00:30 is first raised to 01:00, which is itself quiet and moves on to
    // 08:00. The 01:10 one is pushed back by the minimum delay, is still quiet, and ends at 08:00
    // as well.
    now = At(1);
    Register(At(3), 10, true);
    Register(At(3, 30), 10, false);
    Register(At(1, 10), 10, true, true);  // ten minutes ahead, minimum applied
    Register(At(0, 30), 10, true);        // in the past without the minimum: now
    EXPECT_EQ(Registered(), (std::vector<std::pair<DateTimeOffset, int>>{
                                {At(8), 10}, {At(8), 10}, {At(8), 10}}))
        << "all of them land in the quiet hours and move to 08:00; the unmovable one is dropped";

    // The three left share 08:00 and priority 10, so they compete for one place.
    Notifications().RemoveLowPriorityNotifications();
    EXPECT_EQ(Registered().size(), 1u) << "equal priorities at one moment: the first registered wins";

    now = At(12);
    // The minimum is thirty minutes from now, so 12:10 becomes 12:30. The one for 11:00 has passed
    // and becomes 12:00. Neither time is quiet, so rescheduling being off drops nothing.
    Register(At(12, 10), 10, false, true);
    Register(At(11), 10, false, false);
    EXPECT_EQ(Registered(), (std::vector<std::pair<DateTimeOffset, int>>{{At(8), 10}, {At(12, 30), 10}, {At(12), 10}}));
    // The end of the quiet hours is exclusive: 07:59 is inside, 08:00 is outside.
    EXPECT_TRUE(Controller::IsInQuietPeriod(At(7, 59)));
    EXPECT_FALSE(Controller::IsInQuietPeriod(At(8)));
}

TEST_F(LocalNotifications, ThePriorityWindowsKeepTheMostImportantOfNotificationsCloseTogether) {
    struct Case {
        std::vector<std::pair<DateTimeOffset, int>> registered;
        std::vector<std::pair<DateTimeOffset, int>> kept;
    };
    // The window is 15 minutes with an open end: 14 minutes apart compete, 15 minutes apart both
    // stay. In the last row 12:05 with 90 removes 12:00 with 60, while 13:00 and 14:00 are too far
    // from it to be affected.
    const Case cases[] = {
        {{{At(12), 40}, {At(12, 10), 60}}, {{At(12, 10), 60}}},
        {{{At(12), 40}, {At(12, 20), 60}}, {{At(12, 20), 60}, {At(12), 40}}},
        {{{At(12), 40}, {At(12, 14), 40}}, {{At(12), 40}}},
        {{{At(12), 40}, {At(12, 15), 40}}, {{At(12), 40}, {At(12, 15), 40}}},
        {{{At(14), 30}, {At(12), 60}, {At(12, 5), 90}, {At(13), 60}}, {{At(12, 5), 90}, {At(13), 60}, {At(14), 30}}},
    };
    // Earlier than the times in the table, so none of them is raised to the present.
    now = At(9);
    for (const Case& c : cases) {
        // The list carries over between cases, so a full leave and return clears what the previous
        // case kept.
        Return();  // a fresh list
        Leave();
        Return();
        for (const auto& [when, priority] : c.registered) Register(when, priority);
        // The play reminders of the leave above are gone: each leave starts a fresh list.
        Notifications().RemoveLowPriorityNotifications();
        EXPECT_EQ(Registered(), c.kept) << c.registered.size();
    }
}

TEST_F(LocalNotifications, WithNotificationsSwitchedOffLeavingSchedulesNothing) {
    // The call flips the setting, so the assertion after it confirms that the result is off.
    OptionsController::instance()->ToggleLocalNotifications();
    ASSERT_FALSE(Controller::CanShowNotifications());
    Leave();
    EXPECT_TRUE(Platform().Scheduled().empty());
    EXPECT_TRUE(Notifications().PendingNotifications.empty());
    // The switch already acts at registration: nothing enters the list, so nothing is waiting if
    // notifications are switched on later.
    Register(At(23, 30), 10);
    EXPECT_TRUE(Registered().empty());
    // A notification can still be created; scheduling it gives an empty result instead of an id.
    EXPECT_FALSE(Notifications().ScheduleNotification(Notifications().CreateNotification()).has_value());
}

TEST_F(LocalNotifications, TheStoreAfterALeaveHoldsAnEmptyListInFiveBytes) {
    const std::filesystem::path store = folder.Path() / DefaultNotificationSerializer::DefaultFilename;
    Leave();
    engine::Result<engine::Bytes> bytes = engine::Files::ReadBytes(store);
    ASSERT_TRUE(bytes) << bytes.Error();
    EXPECT_EQ(bytes.Value(), (engine::Bytes{0, 0, 0, 0, 0}));
    // A copy of the write counters taken after the first leave. The second leave produces the same
    // bytes, so the count of renames, the step that puts a new file in place, must not grow.
    const engine::DiskWrites before = engine::Files::Written();
    Return();
    Leave();
    EXPECT_EQ(engine::Files::Written().renames, before.renames) << "an unchanged store is not written again";
}

TEST_F(LocalNotifications, TheStoreReadsBackWhatItWroteAndNothingFromACutShortFile) {
    auto n = std::make_shared<GameNotification>();
    n->Id = 77;
    n->Title = "Été";
    // 200 is 1 * 128 + 72. The low group 72 (0x48) is written first with the continuation bit set,
    // giving 0xC8, and then 0x01.
    n->Body = std::string(200, 'b');  // a length of two 7-bit groups
    n->BadgeNumber = 3;
    n->DeliveryTime = At(9, 30);
    const engine::Bytes bytes = DefaultNotificationSerializer::Encode({PendingNotification{n, false}});
    std::optional<std::vector<std::shared_ptr<GameNotification>>> read = DefaultNotificationSerializer::Decode(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    const GameNotification& back = *read->front();
    EXPECT_EQ(back.Id, 77);
    EXPECT_EQ(back.Title, "Été");
    EXPECT_EQ(back.Body, n->Body);
    EXPECT_TRUE(back.Subtitle.empty());
    EXPECT_EQ(back.BadgeNumber, 3);
    // Compares the clock readings, not the instants, so the test does not ask for the offset to be
    // restored.
    EXPECT_EQ(back.DeliveryTime->ClockTime(), At(9, 30).ClockTime()) << "the local wall clock is kept";
    // The title takes five bytes, as each É or é is two in UTF-8. They fill positions 11 to 15,
    // which puts the body's length at 16.
    EXPECT_EQ(bytes[10], 5) << "the title's length in bytes of UTF-8";
    EXPECT_EQ(bytes[16], 0xC8) << "the body's length, low group first";
    EXPECT_EQ(bytes[17], 0x01);
    // Ticks are 100 nanoseconds counted from 1 January of year 1; the expected number is the Unix
    // epoch on that scale.
    EXPECT_EQ(DefaultNotificationSerializer::ToTicks(sys_days(year(1970) / January / 1)), 621355968000000000);
    // The cuts fall inside the leading five bytes, just before the title's length at position 10,
    // and one byte before the end. Each must give no list at all, not the part that could be read.
    for (size_t cut : {size_t(3), size_t(9), bytes.size() - 1})
        EXPECT_FALSE(DefaultNotificationSerializer::Decode(engine::Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut))))
            << cut;
}

TEST_F(LocalNotifications, CallsBeforeInitializeAndASecondInitializeAreRefused) {
    engine::GameObject* object = engine::GameObject::Create("Spare");
    // The running controller has been initialized already, so a second call throws.
    EXPECT_THROW(Notifications().Initialize({}), std::logic_error);
    // A controller made without Awake has not initialized.
    object->SetActive(false);
    auto* spare = object->AddComponent<Controller>();
    EXPECT_THROW(spare->CreateNotification(), std::logic_error);
    EXPECT_THROW(spare->CancelAllNotifications(), std::logic_error);
    // The missing initialization is reported even with a null notification.
    EXPECT_THROW(spare->ScheduleNotification(nullptr), std::logic_error);
}

}  // namespace
