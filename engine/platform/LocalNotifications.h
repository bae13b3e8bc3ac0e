#pragma once
// The platform's local notifications: channels, notifications scheduled for a moment, their
// cancelling and dismissing, and the notices of the application leaving or returning to the
// front.
//
// A desktop has no notification tray that outlives the program, so the service installed by
// default is LoggedNotificationPlatform: it keeps what it was asked as the platform would hold
// it, writes one log line per request and never delivers anything. Tests read what it holds, or
// install their own platform (the outside world) with Install.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace engine {

/// One notification channel, as the platform registers it.
struct NotificationChannel {
    std::string id, name, description;
    int importance = 0;  ///< the platform's importance number
    bool showsBadge = false, showLights = false, vibrates = false;
    int lockScreenVisibility = 0;  ///< -1 secret, 0 private, 1 public
    std::vector<int64_t> vibrationPattern;
};

/// A notification as handed to the platform.
struct PlatformNotification {
    std::optional<int> id;
    std::string title, body, subtitle, group;
    std::optional<int> badgeNumber;
    std::optional<UtcTime> deliveryTime;  ///< the instant; none: show at once
    std::string smallIcon, largeIcon;     ///< icon resource names
    std::string channelId;
};

class NotificationPlatform {
public:
    virtual ~NotificationPlatform() = default;

    /// Registers a channel; the first one registered is the default channel.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules the notification (shown at once without a delivery time).
    virtual void Schedule(const PlatformNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    /// Removes a shown notification from the tray.
    virtual void Dismiss(int id) = 0;
    virtual void DismissAll() = 0;
    virtual void OnBackground() = 0;
    virtual void OnForeground() = 0;

    /// Raised by the platform when a notification is delivered; set by the game.
    std::function<void(const PlatformNotification&)> onNotificationReceived;

    /// The platform of this engine's run: a LoggedNotificationPlatform until one is installed.
    static NotificationPlatform& Current();
    /// Replaces the run's platform; null restores a fresh LoggedNotificationPlatform.
    static void Install(std::unique_ptr<NotificationPlatform> platform);

    /// The device's offset from UTC at `instant` (its time zone and summer time). O(1).
    static std::chrono::minutes DeviceUtcOffset(UtcTime instant);
};

/// The platform of a build without a notification service: it holds and logs, delivers nothing.
class LoggedNotificationPlatform : public NotificationPlatform {
public:
    static constexpr const char* kLogContext = "LocalNotifications";

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const PlatformNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void Dismiss(int id) override;
    void DismissAll() override;
    void OnBackground() override;
    void OnForeground() override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    /// What is scheduled and not cancelled, in the order it was handed over.
    const std::vector<PlatformNotification>& Scheduled() const { return scheduled_; }
    bool InBackground() const { return inBackground_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<PlatformNotification> scheduled_;
    bool inBackground_ = false;
};

}  // namespace engine
