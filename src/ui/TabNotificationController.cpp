/*
 * Keeps a map of counts by key for each type, plus a set of the keys to drop when the tab is
 * selected. Changes edit the maps first, then rebuild the totals, then raise the change event, so
 * a listener that reads a total sees the new state.
 */
#include "src/ui/TabNotificationController.h"

#include <numeric>

bool TabNotificationController::AddNotification(const std::string& key, int count, TabNotificationType type,
                                                Adding adding) {
    auto& keys = notificationDict[size_t(type)];
    if (!adding.overwriteExistingValue && keys.contains(key)) return false;
    keys[key] = count;
    // The mark is added here but not taken away: overwriting the key later without the flag leaves
    // it dismissible until it is removed.
    if (adding.dismissOnTabSelect) massDismissibleKeys[size_t(type)].insert(key);
    CalculateNewNotificationCount();
    OnNotificationChanged.Invoke();
    return true;
}

int TabNotificationController::IncrementNotification(const std::string& key, int count, TabNotificationType type,
                                                     bool dismissOnTabSelect) {
    auto& keys = notificationDict[size_t(type)];
    if (count == 0) return CountOf(key, type);
    int result = count;
    // An existing key keeps its dismiss setting, since the flag reaches only the adding branch. A
    // key at 2 grown by 3 returns 5.
    if (auto it = keys.find(key); it != keys.end()) result = it->second += count;
    else AddNotification(key, count, type, {.dismissOnTabSelect = dismissOnTabSelect});
    CalculateNewNotificationCount();
    OnNotificationChanged.Invoke();
    return result;
}

void TabNotificationController::RemoveNotification(const std::string& key, TabNotificationType type) {
    // The dismiss mark goes too, so a key added again later without the flag outlives the tab's
    // selection.
    massDismissibleKeys[size_t(type)].erase(key);
    if (notificationDict[size_t(type)].erase(key) == 0) return;
    CalculateNewNotificationCount();
    OnNotificationChanged.Invoke();
}

void TabNotificationController::AddOrRemoveNotification(const std::string& key, int value) {
    // The value is reduced to a mark: 7 adds the key with count 1, and a key already there keeps
    // its count.
    if (value < 1) RemoveNotification(key, TabNotificationType::Important);
    else AddNotification(key, 1, TabNotificationType::Important);
    OnNotificationChanged.Invoke();
}

void TabNotificationController::DismissAllDismissible() {
    bool removed = false;
    for (size_t type = 0; type < kTypes; ++type) {
        // `|=` does not short-circuit, so the erase runs for each key even once `removed` is true.
        for (const std::string& key : massDismissibleKeys[type]) removed |= notificationDict[type].erase(key) > 0;
        massDismissibleKeys[type].clear();
    }
    if (!removed) return;
    CalculateNewNotificationCount();
    OnNotificationChanged.Invoke();
}

void TabNotificationController::DismissAllNotifications() {
    bool held = false;
    for (size_t type = 0; type < kTypes; ++type) {
        held |= !notificationDict[type].empty();
        notificationDict[type].clear();
        massDismissibleKeys[type].clear();
    }
    if (!held) return;
    CalculateNewNotificationCount();
    OnNotificationChanged.Invoke();
}

void TabNotificationController::CalculateNewNotificationCount() {
    for (size_t type = 0; type < kTypes; ++type)
        notificationCount[type] = std::accumulate(notificationDict[type].begin(), notificationDict[type].end(), 0,
                                                  [](int sum, const auto& entry) { return sum + entry.second; });
}

int TabNotificationController::CountOf(const std::string& key, TabNotificationType type) const {
    const auto& keys = notificationDict[size_t(type)];
    auto it = keys.find(key);
    return it == keys.end() ? 0 : it->second;
}
