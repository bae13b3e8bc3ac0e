/*
 * Keeps one notification platform per engine run and implements the default one, which holds
 * requests in memory and logs them. Current() creates that default on first use, and Install drops
 * it together with everything it held. A scheduled entry stays listed past its delivery time,
 * until Cancel or CancelAll removes it.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <ctime>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {

struct NotificationPlatformState {
    std::unique_ptr<NotificationPlatform> platform;
};

NotificationPlatformState& State() { return RunState::CurrentOrProcess().Get<NotificationPlatformState>(); }

std::string IdText(const std::optional<int>& id) { return id ? std::to_string(*id) : std::string("(none)"); }

}  // namespace

NotificationPlatform& NotificationPlatform::Current() {
    NotificationPlatformState& state = State();
    if (!state.platform) state.platform = std::make_unique<LoggedNotificationPlatform>();
    return *state.platform;
}

void NotificationPlatform::Install(std::unique_ptr<NotificationPlatform> platform) {
    // The previous platform is destroyed here, so a reference obtained earlier from Current() must
    // not be used afterwards.
    State().platform = std::move(platform);
}

std::chrono::minutes NotificationPlatform::DeviceUtcOffset(UtcTime instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return std::chrono::minutes(0);
    // tm_gmtoff counts seconds east of UTC: 19800 becomes 330 minutes, and -12600 becomes -210.
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

void LoggedNotificationPlatform::RegisterChannel(const NotificationChannel& channel) {
    channels_.push_back(channel);
    Log::Info("Channel registered: " + channel.id, kLogContext);
}

void LoggedNotificationPlatform::Schedule(const PlatformNotification& notification) {
    scheduled_.push_back(notification);
    // Floored to whole seconds because %S would otherwise print the clock's fractional digits too.
    const std::string when =
        notification.deliveryTime
            ? fmt::format("{:%Y-%m-%d %H:%M:%S} UTC",
                          std::chrono::floor<std::chrono::seconds>(*notification.deliveryTime))
            : std::string("now");
    Log::Info("Notification " + IdText(notification.id) + " scheduled for " + when + ": " + notification.title,
              kLogContext);
}

void LoggedNotificationPlatform::Cancel(int id) {
    // An entry without an id never equals an int, so only CancelAll removes it; entries sharing an
    // id all go together.
    std::erase_if(scheduled_, [id](const PlatformNotification& n) { return n.id == id; });
}

void LoggedNotificationPlatform::CancelAll() {
    if (!scheduled_.empty()) Log::Info("Cancelled " + std::to_string(scheduled_.size()) + " notifications", kLogContext);
    scheduled_.clear();
}

void LoggedNotificationPlatform::Dismiss(int) {}

void LoggedNotificationPlatform::DismissAll() {}

void LoggedNotificationPlatform::OnBackground() { inBackground_ = true; }

void LoggedNotificationPlatform::OnForeground() { inBackground_ = false; }

}  // namespace engine
