/*
 * Takes the registered notifications of one leave to the device in two stages. Registration puts
 * localized text, a corrected time and a priority into allNotifications. On losing focus the list
 * is thinned by priority, passed through ScheduleNotification into PendingNotifications, numbered
 * with badges and handed to the platform; regaining focus empties the queue and cancels what the
 * platform holds. Initialize must run first, since the public scheduling, cancelling and
 * dismissing calls throw without it. Platform() gives null outside the span from Initialize to
 * OnDestroy, and the methods that need the platform check for that.
 */
#include "src/ui/GameNotificationsController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/chrono.h>

#include "engine/platform/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/GameSpine.h"
#include "src/ui/OptionsController.h"

namespace {

using std::chrono::days;
using std::chrono::hours;

constexpr const char* kNotInitialized = "Must call Initialize() first.";

// One row of the play reminders: whole days after today, the localization keys of its texts, and
// its rank when notifications compete for a window.
struct Reminder {
    int daysAhead;
    const char* title;
    const char* body;
    int priority;
};
constexpr Reminder kReminders[] = {
    {1, "LOCAL_NOTIFICATION_24_HOUR_TITLE", "LOCAL_NOTIFICATION_24_HOUR_BODY", GameNotificationsController::DAY_1_PRIORITY},
    {3, "LOCAL_NOTIFICATION_3_DAY_TITLE", "LOCAL_NOTIFICATION_3_DAY_BODY",
     GameNotificationsController::DAY_3_NO_DUNGEON_PRIORITY},
    {7, "LOCAL_NOTIFICATION_7_DAY_TITLE", "LOCAL_NOTIFICATION_7_DAY_BODY", GameNotificationsController::DAY_7_PRIORITY},
};

/// Midnight of the time's date on its own wall clock, at its offset.
DateTimeOffset StartOfDay(const DateTimeOffset& t) {
    // The date is cut on the wall clock and the offset taken off again to get the instant. At +2
    // h, 01:30 UTC reads 03:30, whose midnight is 22:00 UTC of the day before; cutting the UTC
    // value directly would give the wrong instant.
    const engine::UtcTime wall = t.ClockTime();
    const engine::UtcTime midnight = std::chrono::floor<days>(wall);
    return DateTimeOffset(midnight - t.offset, t.offset);
}

/// The time's place in the delivery order; none is the earliest possible.
engine::UtcTime OrderKey(const GameNotification& n) {
    // A missing time means deliver at once, so it sorts ahead of every dated one.
    return n.DeliveryTime ? n.DeliveryTime->utc : engine::UtcTime::min();
}

/// A non-negative id from the text of a time (FNV-1a).
int IdFromText(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    // The mask clears the sign bit, which keeps the result within 0 to 2147483647 and makes the
    // cast to int exact.
    return int(hash & 0x7FFFFFFFu);
}

// Copies by value, so changes made to the notification afterwards, such as clearing its badge
// number, do not alter the record built here. A notification names no channel of its own, hence
// the default channel for all of them.
engine::PlatformNotification ForPlatform(const GameNotification& n) {
    engine::PlatformNotification out;
    out.id = n.Id;
    out.title = n.Title;
    out.body = n.Body;
    out.subtitle = n.Subtitle;
    out.group = n.Group;
    out.badgeNumber = n.BadgeNumber;
    // The platform gets the plain instant; the offset matters only to the quiet hours and is
    // dropped here.
    if (n.DeliveryTime) out.deliveryTime = n.DeliveryTime->utc;
    out.smallIcon = n.SmallIcon;
    out.largeIcon = n.LargeIcon;
    out.channelId = GameNotificationsController::DEFAULT_CHANNEL_ID;
    return out;
}

}  // namespace

// ---- lifetime ----

void GameNotificationsController::Awake() {
    const GameNotificationChannel channel{.Id = DEFAULT_CHANNEL_ID,
                                          .Name = DEFAULT_CHANNEL_NAME,
                                          .Description = DEFAULT_CHANNEL_DESC,
                                          .ShowsBadge = true,
                                          .ShowLights = false,
                                          .Vibrates = true,
                                          .HighPriority = false,
                                          .Style = NotificationStyle::Popup,
                                          .Privacy = PrivacyMode::Public};
    // The channel must be registered under DEFAULT_CHANNEL_ID, because ForPlatform sends each
    // notification to that id.
    Initialize({channel});
    playReminder_ = BackgroundingNotificationSchedulingDelegate.Subscribe([this] { SchedulePlayGameReminder(); });
}

void GameNotificationsController::OnDestroy() {
    // The platform's callback holds this controller by handle and falls silent with it; it is
    // not cleared here, since a restart's new controller may already have set its own.
    hasPlatform = false;
    inForeground = false;
}

// Testing the flag first keeps late calls, such as a focus change after OnDestroy, from reaching
// for the current platform.
engine::NotificationPlatform* GameNotificationsController::Platform() const {
    return hasPlatform ? &engine::NotificationPlatform::Current() : nullptr;
}

void GameNotificationsController::RequireInitialized() const {
    if (!Initialized) throw std::logic_error(kNotInitialized);
}

void GameNotificationsController::Initialize(const std::vector<GameNotificationChannel>& channels) {
    if (Initialized) throw std::logic_error("NotificationsManager already initialized.");
    // Both flags are set before OnForegrounding runs below: with hasPlatform still false,
    // Platform() would be null and the starting clean-up would stop before cancelling anything.
    Initialized = true;
    hasPlatform = true;
    engine::NotificationPlatform& p = engine::NotificationPlatform::Current();
    for (const GameNotificationChannel& channel : channels) {
        engine::NotificationChannel platformChannel;
        platformChannel.id = channel.Id;
        platformChannel.name = channel.Name;
        platformChannel.description = channel.Description;
        // The enum values are passed on as plain numbers, so renumbering NotificationStyle or
        // PrivacyMode changes what the platform receives. The default channel's Popup goes out as
        // 4 and its Public as 1.
        platformChannel.importance = int(channel.Style);
        platformChannel.showsBadge = channel.ShowsBadge;
        platformChannel.showLights = channel.ShowLights;
        platformChannel.vibrates = channel.Vibrates;
        platformChannel.lockScreenVisibility = int(channel.Privacy);
        // Without a pattern the platform channel keeps whatever its own default is; an empty
        // pattern is still assigned.
        if (channel.VibrationPattern)
            platformChannel.vibrationPattern.assign(channel.VibrationPattern->begin(), channel.VibrationPattern->end());
        p.RegisterChannel(platformChannel);
    }
    PendingNotifications.clear();
    engine::Handle<GameNotificationsController> self(this);
    p.onNotificationReceived = [self](const engine::PlatformNotification& delivered) {
        if (GameNotificationsController* controller = self.Get()) controller->OnNotificationReceived(delivered);
    };
    // A serializer set beforehand is kept. This must precede OnForegrounding, which reads from it.
    if (!Serializer)
        Serializer = std::make_unique<DefaultNotificationSerializer>(
            (engine::DataFolder::Path() / DefaultNotificationSerializer::DefaultFilename).string());
    // A start is treated as a return to the front, so notifications still scheduled on the
    // platform are cancelled at launch too.
    OnForegrounding();
}

// ---- the clock ----

DateTimeOffset GameNotificationsController::LocalNow() const {
    // The offset is asked for this very instant, since a device's offset can change over the year.
    const engine::UtcTime now = engine::Time::Current().UtcNow();
    return DateTimeOffset(now, fixedOffset.value_or(engine::NotificationPlatform::DeviceUtcOffset(now)));
}

bool GameNotificationsController::IsInQuietPeriod(const DateTimeOffset& deliveryTime) {
    // The span since local midnight is compared, so 00:00 and 07:59 are quiet while exactly 08:00
    // is not. The reminders rely on that edge.
    return deliveryTime - StartOfDay(deliveryTime) < hours(QUIET_TIME_END);
}

DateTimeOffset GameNotificationsController::GetDeliveryTimeOutsideQuietPeriod(const DateTimeOffset& deliveryTime) {
    if (!IsInQuietPeriod(deliveryTime)) return deliveryTime;
    // Moves a time later within its own date, never earlier: 03:20 becomes 08:00 of the same day.
    return StartOfDay(deliveryTime) + hours(QUIET_TIME_END);
}

bool GameNotificationsController::CanShowNotifications() {
    // A missing options controller counts as the option being off, so nothing is scheduled until
    // it exists.
    const OptionsController* options = OptionsController::instance();
    return GameSpine::isGameLoaded() && options && options->optionNotification;
}

// ---- notifications ----

std::shared_ptr<GameNotification> GameNotificationsController::CreateNotification() const {
    RequireInitialized();
    return std::make_shared<GameNotification>();
}

std::optional<PendingNotification> GameNotificationsController::ScheduleNotification(
    const std::shared_ptr<GameNotification>& notification) {
    RequireInitialized();
    // The initialization check comes first, so even a null notification throws before Initialize;
    // afterwards these cases just return empty.
    if (!notification || !Platform() || !CanShowNotifications()) return std::nullopt;
    if (!notification->DeliveryTime) {
        // Sent at once and marked Scheduled, it still joins the queue below. The hand-over on
        // leaving then skips it, and Update never expires it because it has no time.
        HandOver(*notification);
    } else if (!notification->Id) {
        // The id comes from the moment of scheduling, not of delivery. Scheduled on 5 March 2024
        // at 14:07:09.25 local time, the text is "240305140709250000", which is then hashed. An id
        // the caller chose is left alone.
        const DateTimeOffset now = LocalNow();
        const engine::UtcTime wall = now.ClockTime();
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                wall - std::chrono::floor<std::chrono::seconds>(wall))
                                .count();
        int id = IdFromText(fmt::format("{:%y%m%d%H%M%S}", std::chrono::floor<std::chrono::seconds>(wall)) +
                            fmt::format("{:06d}", micros));
        // Notifications scheduled at one reading of the clock would share the time's id, and
        // a platform keeps only the last of a shared id: the next free one is taken.
        const auto taken = [this](int candidate) {
            return std::any_of(PendingNotifications.begin(), PendingNotifications.end(),
                               [candidate](const PendingNotification& p) { return p.Notification->Id == candidate; });
        };
        while (taken(id)) id = (id + 1) & 0x7FFFFFFF;
        notification->Id = id;
    }
    // The record shares the caller's object, so the id, the Scheduled mark and the badge number
    // set later show up on the caller's side as well.
    PendingNotification pending{notification, false};
    PendingNotifications.push_back(pending);
    return pending;
}

// Marks the notification even when there is no platform, so the loops that look for unscheduled
// entries pass over it from then on.
void GameNotificationsController::HandOver(GameNotification& notification) {
    if (engine::NotificationPlatform* p = Platform()) p->Schedule(ForPlatform(notification));
    notification.Scheduled = true;
}

void GameNotificationsController::CreateAndScheduleBasicLocalNotification(
    const std::string& title, const std::string& body, const DateTimeOffset& deliveryTime, int priority,
    Delivery delivery) {
    if (!CanShowNotifications()) return;
    const DateTimeOffset now = LocalNow();
    // A time equal to now counts as passed and is dropped.
    if (delivery.cancelIfDeliveryTimePassed && !(deliveryTime > now)) return;
    DateTimeOffset t = deliveryTime;
    if (delivery.applyMinimumDeliveryTime) {
        // The minimum is 30 minutes: asked for at 23:40, a delivery at 23:50 becomes 00:10 of the
        // next date. The quiet check has to follow, as this step can push a time into the quiet
        // hours; with rescheduling on, that one ends at 08:00.
        const DateTimeOffset earliest = now + MinimumNotificationSchedulingTime;
        if (earliest > deliveryTime) t = earliest;
    } else if (deliveryTime < now) {
        t = now;
    }
    // The quiet check reads the time's own offset, so this conversion must come before it: 06:30
    // at offset zero is 08:30 at +2 h, and no longer quiet.
    t = t.ToOffset(now.offset);  // delivered on the device's clock
    if (!delivery.rescheduleIfInQuietPeriod && IsInQuietPeriod(t)) return;
    auto notification = std::make_shared<GameNotification>();
    // The text is looked up now, so it stays in the language current at registration.
    notification->Title = LocalizationModel::GetLocalizedString(title);
    notification->Body = LocalizationModel::GetLocalizedString(body);
    notification->DeliveryTime = GetDeliveryTimeOutsideQuietPeriod(t);
    notification->SmallIcon = SMALL_NOTIFICATION_ICON_ID;
    notification->LargeIcon = LARGE_NOTIFICATION_ICON_ID;
    // Only registered here. It still has to win its window in RemoveLowPriorityNotifications
    // before it is queued.
    allNotifications.push_back({std::move(notification), priority});
}

void GameNotificationsController::SchedulePlayGameReminder() {
    if (!GameSpine::isGameLoaded()) return;
    // Counting from midnight makes the first reminder come at 08:00 tomorrow, whatever the hour
    // now: 9 hours away when leaving at 23:00, 31 when leaving at 01:00. It is thus more than 8
    // hours ahead, and neither the minimum nor the passed-time rule changes it.
    const DateTimeOffset today = StartOfDay(LocalNow());
    for (const Reminder& reminder : kReminders)
        CreateAndScheduleBasicLocalNotification(reminder.title, reminder.body,
                                                today + days(reminder.daysAhead) + hours(QUIET_TIME_END),
                                                reminder.priority,
                                                {.rescheduleIfInQuietPeriod = true,
                                                 .applyMinimumDeliveryTime = true,
                                                 .cancelIfDeliveryTimePassed = true});
}

bool GameNotificationsController::InWindow(const GameNotification& a, const GameNotification& b) {
    if (!a.DeliveryTime || !b.DeliveryTime) return false;
    const TimeSpan apart = *a.DeliveryTime - *b.DeliveryTime;
    // Both bounds are strict, so notifications exactly 15 minutes apart do not compete. One
    // without a time competes with none.
    return apart < PriorityNotificationWindowTime && apart > -PriorityNotificationWindowTime;
}

// Each round takes the highest priority left and drops whatever falls in the windows of its picks.
// With 08:00 at 30, 08:10 at 70 and 08:20 at 30, only 08:10 survives. The result is ordered by
// priority first, then by time.
void GameNotificationsController::RemoveLowPriorityNotifications() {
    std::vector<Registered> left = allNotifications;
    // Being earliest first, the list lets the earlier of two equal priorities win; the stable sort
    // settles equal times by order of registration.
    std::stable_sort(left.begin(), left.end(), [](const Registered& a, const Registered& b) {
        return OrderKey(*a.notification) < OrderKey(*b.notification);
    });
    std::vector<Registered> result;
    while (!left.empty()) {
        std::vector<Registered> best;
        std::optional<int> bestPriority;
        for (const Registered& candidate : left) {
            // A higher priority discards the group gathered so far; those entries stay in `left`
            // for a later round unless a pick's window removes them.
            if (!bestPriority || candidate.priority > *bestPriority) {
                best = {candidate};
                bestPriority = candidate.priority;
            } else if (candidate.priority == *bestPriority &&
                       std::none_of(best.begin(), best.end(), [&candidate](const Registered& member) {
                           return InWindow(*candidate.notification, *member.notification);
                       })) {
                // Only picks block a candidate: of equals at 08:00, 08:10 and 08:20, the second
                // loses to the first, and the third stays, being 20 minutes from 08:00.
                best.push_back(candidate);
            }
        }
        const auto isBest = [&best](const Registered& r) {
            return std::any_of(best.begin(), best.end(),
                               [&r](const Registered& b) { return b.notification == r.notification; });
        };
        // At least one pick leaves the list in each round, which is what ends the loop.
        std::erase_if(left, isBest);
        std::erase_if(left, [&best](const Registered& r) {
            return r.notification->DeliveryTime &&
                   std::any_of(best.begin(), best.end(),
                               [&r](const Registered& b) { return InWindow(*r.notification, *b.notification); });
        });
        result.insert(result.end(), best.begin(), best.end());
    }
    allNotifications = std::move(result);
}

void GameNotificationsController::CancelNotification(int id) {
    RequireInitialized();
    engine::NotificationPlatform* p = Platform();
    if (!p) return;
    p->Cancel(id);
    auto found = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                              [id](const PendingNotification& pending) { return pending.Notification->Id == id; });
    // The queue entry goes too, or the next leave would hand the cancelled notification over
    // again.
    if (found != PendingNotifications.end()) PendingNotifications.erase(found);
}

void GameNotificationsController::CancelAllNotifications() {
    RequireInitialized();
    engine::NotificationPlatform* p = Platform();
    if (!p) return;
    p->CancelAll();
    PendingNotifications.clear();
}

void GameNotificationsController::DismissNotification(int id) {
    RequireInitialized();
    if (engine::NotificationPlatform* p = Platform()) p->Dismiss(id);
}

void GameNotificationsController::DismissAllNotifications() {
    RequireInitialized();
    if (engine::NotificationPlatform* p = Platform()) p->DismissAll();
}

// ---- leaving and returning ----

void GameNotificationsController::FireBackgroundingNotificationSchedulingDelegate() {
    if (CanShowNotifications()) BackgroundingNotificationSchedulingDelegate.Invoke();
    RemoveLowPriorityNotifications();
    for (const Registered& registered : allNotifications) ScheduleNotification(registered.notification);
    // Each leave registers afresh: kept, the reminders of an earlier leave (cancelled at the
    // return) would win the windows of the new ones and nothing would reach the platform.
    allNotifications.clear();
}

void GameNotificationsController::OnBackgrounding() {
    engine::NotificationPlatform* p = Platform();
    if (!p || !Initialized) return;
    inForeground = false;
    // Must run before the queue is trimmed and numbered below, because this call fills it.
    FireBackgroundingNotificationSchedulingDelegate();
    p->OnBackground();

    // Anything due in under 2 seconds is too close to queue: leaving at 12:00:00, one for 12:00:01
    // is dropped and one for 12:00:02 stays.
    const DateTimeOffset soon = LocalNow() + MinimumNotificationQueuingTime;
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = PendingNotifications.size(); i-- > 0;) {
        const GameNotification& n = *PendingNotifications[i].Notification;
        if (!n.Scheduled && n.DeliveryTime && *n.DeliveryTime < soon)
            PendingNotifications.erase(PendingNotifications.begin() + std::ptrdiff_t(i));
    }
    // True when no queued notification has a number of its own; a single explicit number turns
    // automatic numbering off for the whole queue.
    const bool badged = std::none_of(PendingNotifications.begin(), PendingNotifications.end(),
                                     [](const PendingNotification& p) { return p.Notification->BadgeNumber.has_value(); });
    if (badged && AutoBadging()) {
        std::stable_sort(PendingNotifications.begin(), PendingNotifications.end(),
                         [](const PendingNotification& a, const PendingNotification& b) {
                             return OrderKey(*a.Notification) < OrderKey(*b.Notification);
                         });
        // Numbers follow delivery order, so reminders for days 1, 3 and 7 alone in the queue get
        // 1, 2 and 3.
        int badge = 1;
        for (PendingNotification& pending : PendingNotifications)
            if (!pending.Notification->Scheduled && pending.Notification->DeliveryTime) pending.Notification->BadgeNumber = badge++;
    }
    // Comes after the numbering, since ForPlatform copies the badge number as it stands.
    for (size_t i = PendingNotifications.size(); i-- > 0;)
        if (!PendingNotifications[i].Notification->Scheduled) HandOver(*PendingNotifications[i].Notification);
    // A number left behind would pass for the caller's own choice if the same object were queued
    // again.
    if (badged && AutoBadging())
        for (PendingNotification& pending : PendingNotifications)
            if (pending.Notification->DeliveryTime) pending.Notification->BadgeNumber.reset();
    // Nothing is kept for a later start: the return cancels everything.
    if (Serializer) Serializer->Serialize({});
}

void GameNotificationsController::OnForegrounding() {
    inForeground = true;
    PendingNotifications.clear();
    engine::NotificationPlatform* p = Platform();
    if (!p) return;
    p->DismissAll();
    p->OnForeground();
    if (Serializer) Serializer->Deserialize();  // read and not used: nothing is kept across leaves
    p->CancelAll();
}

void GameNotificationsController::OnApplicationFocus(bool focused) {
    if (focused) {
        // Focus can arrive before Initialize, when there is nothing to clear; OnBackgrounding
        // makes the same check itself.
        if (Initialized) OnForegrounding();
    } else {
        OnBackgrounding();
    }
}

void GameNotificationsController::OnApplicationQuit() {
    if (Initialized && Platform()) FireBackgroundingNotificationSchedulingDelegate();
}

// Expires queued notifications whose time has come, a time equal to now included, and reports them
// to the game.
void GameNotificationsController::Update() {
    if (PendingNotifications.empty()) return;
    const DateTimeOffset now = LocalNow();
    for (size_t i = PendingNotifications.size(); i-- > 0;) {
        // A copy, because the erase destroys the queue's record before the listeners receive it.
        const PendingNotification pending = PendingNotifications[i];
        if (!pending.Notification->DeliveryTime || *pending.Notification->DeliveryTime > now) continue;
        PendingNotifications.erase(PendingNotifications.begin() + std::ptrdiff_t(i));
        LocalNotificationExpired.Invoke(pending);
    }
}

void GameNotificationsController::OnNotificationReceived(const engine::PlatformNotification& delivered) {
    // Deliveries are reported only in front, and only for an id still in the queue, so one that
    // Update has already expired is not reported again.
    if (!inForeground) return;
    auto found = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                              [&delivered](const PendingNotification& p) { return p.Notification->Id == delivered.id; });
    if (found == PendingNotifications.end()) return;
    const PendingNotification pending = *found;
    PendingNotifications.erase(found);
    LocalNotificationDelivered.Invoke(pending);
}
