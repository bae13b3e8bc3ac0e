#pragma once
// The notification counter behind one bottom tab's badge: named notifications with a count
// each, under two types (Default shows as the badge's low priority, Important as its high
// one), kept with a total per type. Notifications added as dismiss-on-select go when the
// player selects the tab. One subclass per tab follows the feature models of that tab.
//
// The totals always equal the sums of the counts of each type after any public operation;
// a change event follows every change (and some calls raise it more than once, as their
// contracts say, which the badges do not mind).

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"
#include "src/ui/TabMenuTab.h"

ZV_ENUM(TabNotificationType, int, Default = 0, Important = 1)

/// How a key is added: over an existing one, dismissed with the others when its tab is
/// selected.
struct TabNotificationAdding {
    bool overwriteExistingValue = false;
    bool dismissOnTabSelect = false;
};

class TabNotificationController : public engine::Component {
public:
    static constexpr std::string_view DEFAULT_KEY = "default";

    /// Raised after changes.
    engine::Event<> OnNotificationChanged;
    /// The badge shows a mark instead of a count.
    bool ShouldDisplaySingleNotification = false;

    /// The tab this counter belongs to.
    virtual Tab tabType() const = 0;

    using Adding = TabNotificationAdding;
    /// Sets the key's count (not over an existing key unless `overwriteExistingValue`): true
    /// when it changed anything.
    bool AddNotification(const std::string& key, int count, TabNotificationType type, Adding adding = {});
    /// Grows the key's count by `count` (a new key is added) and returns the new count; a
    /// count of 0 only reads.
    int IncrementNotification(const std::string& key, int count, TabNotificationType type, bool dismissOnTabSelect);
    /// Removes the key; raises only when it was there.
    void RemoveNotification(const std::string& key, TabNotificationType type);
    /// A value below 1 removes the key from Important, else adds it there with count 1.
    void AddOrRemoveNotification(const std::string& key, int value);
    /// Removes every key added as dismiss-on-select.
    void DismissAllDismissible();
    /// Removes every key.
    void DismissAllNotifications();
    /// Recounts the totals from the keys.
    void CalculateNewNotificationCount();

    /// The total of a type.
    int NotificationCount(TabNotificationType type) const { return notificationCount[size_t(type)]; }
    /// The count of a key, 0 when absent.
    int CountOf(const std::string& key, TabNotificationType type) const;

private:
    static constexpr size_t kTypes = 2;
    std::array<int, kTypes> notificationCount{};
    std::array<std::map<std::string, int>, kTypes> notificationDict;
    std::array<std::set<std::string>, kTypes> massDismissibleKeys;
};
