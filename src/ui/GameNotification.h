#pragma once
// The records of the local notifications: a notification as the game builds it, the pending
// record kept for one hand-over to the platform, and a channel. Delivery times are local: an
// instant with the device's offset, whose wall clock decides the quiet hours.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DateTimeOffset.h"

enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

struct GameNotificationChannel {
    std::string Id, Name, Description;
    bool ShowsBadge = false, ShowLights = false, Vibrates = false, HighPriority = false;
    NotificationStyle Style = NotificationStyle::Default;
    PrivacyMode Privacy = PrivacyMode::Private;
    std::optional<std::vector<int>> VibrationPattern;
};

struct GameNotification {
    std::optional<int> Id;
    std::string Title, Body, Subtitle, Group;
    std::optional<int> BadgeNumber;
    std::optional<DateTimeOffset> DeliveryTime;
    bool Scheduled = false;  ///< handed to the platform
    std::string SmallIcon, LargeIcon;
};

struct PendingNotification {
    std::shared_ptr<GameNotification> Notification;
    bool Reschedule = false;
};
