#pragma once
// The game's local notifications. Nothing is scheduled while the game is in front: when the
// application loses focus, every feature subscribed to BackgroundingNotificationSchedulingDelegate
// registers what it wants (the controller itself the three play reminders), the most important
// of those that fall within 15 minutes of each other are kept, and they go to the platform;
// when the application comes back, everything scheduled or shown is cancelled. Nothing is
// registered or handed over before the game has loaded or while the player's notifications
// option is off.
//
// What was registered is handed over once: the list starts empty at every leave.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"
#include "src/ui/GameNotification.h"
#include "src/ui/NotificationSerializer.h"

namespace engine {
class NotificationPlatform;
struct PlatformNotification;
}  // namespace engine

class GameNotificationsController : public MonoSingleton<GameNotificationsController> {
public:
    enum class OperatingMode {
        NoQueue = 0,
        Queue = 1,
        ClearOnForegrounding = 2,
        QueueAndClear = 3,
        RescheduleAfterClearing = 4,
        QueueClearAndReschedule = 7
    };

    static constexpr const char* DEFAULT_CHANNEL_ID = "default_channel_id";
    static constexpr const char* DEFAULT_CHANNEL_NAME = "Default Channel";
    static constexpr const char* DEFAULT_CHANNEL_DESC = "Used for generic notifications.";
    static constexpr const char* SMALL_NOTIFICATION_ICON_ID = "small_notification_icon";
    static constexpr const char* LARGE_NOTIFICATION_ICON_ID = "large_notification_icon";
    static constexpr int QUIET_TIME_END = 8;
    static constexpr TimeSpan MinimumNotificationSchedulingTime = std::chrono::minutes(30);
    static constexpr TimeSpan MinimumNotificationQueuingTime = std::chrono::seconds(2);
    static constexpr TimeSpan PriorityNotificationWindowTime = std::chrono::minutes(15);

    static constexpr int ENERGY_PRIORITY = 10;
    static constexpr int VIDEO_CHEST_PRIORITY = 20;
    static constexpr int DAY_1_PRIORITY = 30;
    static constexpr int DAY_3_NO_DUNGEON_PRIORITY = 40;
    static constexpr int DAY_3_DUNGEON_PRIORITY = 50;
    static constexpr int DAY_7_PRIORITY = 60;
    static constexpr int FREE_CHEST_PRIORITY = 70;
    static constexpr int BATTLE_PASS_SEASON_START_PRIORITY = 75;
    static constexpr int PROGRESSIVE_BUNDLE_NEXT_DAY_PRIORITY = 80;
    static constexpr int BATTLE_PASS_SEASON_ENDING_PRIORITY = 85;
    static constexpr int PROGRESSIVE_BUNDLE_FINAL_DAY_PRIORITY = 90;

    /// A registered notification and the priority it was given.
    struct Registered {
        std::shared_ptr<GameNotification> notification;
        int priority = 0;
    };

    std::vector<PendingNotification> PendingNotifications;
    /// Set before Initialize to replace the store of "notifications.bin".
    std::unique_ptr<IPendingNotificationsSerializer> Serializer;
    bool Initialized = false;

    engine::Event<const PendingNotification&> LocalNotificationDelivered;
    engine::Event<const PendingNotification&> LocalNotificationExpired;
    /// Raised as the application leaves the front: the features register their notifications.
    engine::Event<> BackgroundingNotificationSchedulingDelegate;

    OperatingMode Mode() const { return OperatingMode::QueueAndClear; }
    bool AutoBadging() const { return true; }
    bool InForeground() const { return inForeground; }
    const std::vector<Registered>& AllNotifications() const { return allNotifications; }

    /// Registers the channels with the platform (the first is its default) and runs the return
    /// to the front. Throws std::logic_error on a second call.
    void Initialize(const std::vector<GameNotificationChannel>& channels);
    /// A new notification; throws std::logic_error before Initialize.
    std::shared_ptr<GameNotification> CreateNotification() const;
    /// Queues the notification for the next hand-over (one without a delivery time goes to the
    /// platform at once); nothing without one or while notifications may not show. Throws
    /// std::logic_error before Initialize.
    std::optional<PendingNotification> ScheduleNotification(const std::shared_ptr<GameNotification>& notification);
    /// When a notification is delivered: moved out of the quiet period (else dropped in it),
    /// no sooner than the minimum scheduling time, dropped when its time has passed.
    struct Delivery {
        bool rescheduleIfInQuietPeriod = false;
        bool applyMinimumDeliveryTime = false;
        bool cancelIfDeliveryTimePassed = false;
    };
    /// Registers a notification of localized `title` and `body` for the next hand-over.
    void CreateAndScheduleBasicLocalNotification(const std::string& title, const std::string& body,
                                                 const DateTimeOffset& deliveryTime, int priority,
                                                 Delivery delivery);
    /// Whether the time's local hour is before QUIET_TIME_END.
    static bool IsInQuietPeriod(const DateTimeOffset& deliveryTime);
    /// The time itself outside the quiet hours, else 08:00 of its date.
    static DateTimeOffset GetDeliveryTimeOutsideQuietPeriod(const DateTimeOffset& deliveryTime);
    // Each throws std::logic_error before Initialize.
    void CancelNotification(int id);
    void CancelAllNotifications();
    void DismissNotification(int id);
    void DismissAllNotifications();
    /// The game has loaded and the player's notifications option is on.
    static bool CanShowNotifications();
    /// Registers the reminders to play in one, three and seven days, at 08:00.
    void SchedulePlayGameReminder();
    /// Orders the registered notifications and keeps, window after window, the most important:
    /// of those within 15 minutes of a kept one only the kept one stays. O(n^2).
    void RemoveLowPriorityNotifications();

    /// Now on the device's wall clock (the engine's clock, at the device's offset unless a
    /// test fixed one).
    DateTimeOffset LocalNow() const;
    /// Fixes the offset LocalNow shows (tests); nothing restores the device's.
    void SetLocalOffset(std::chrono::minutes offset) { fixedOffset = offset; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void RequireInitialized() const;
    void FireBackgroundingNotificationSchedulingDelegate();
    void OnBackgrounding();
    void OnForegrounding();
    void OnNotificationReceived(const engine::PlatformNotification& delivered);
    void HandOver(GameNotification& notification);
    static bool InWindow(const GameNotification& a, const GameNotification& b);

    /// The run's platform once Initialize has taken it; null before and after the controller.
    engine::NotificationPlatform* Platform() const;

    bool hasPlatform = false;
    bool inForeground = true;
    std::vector<Registered> allNotifications;
    std::optional<std::chrono::minutes> fixedOffset;
    engine::Subscription playReminder_;
};
