/*
 * Places a moment on an event's timeline and, independently of that, compares the player's level
 * with the unlock level.
 */
#include "src/rules/GeneralizedEventStatus.h"

namespace GeneralizedEvents {

GeneralizedEventStatusPair GeneralizedEventTimes::StatusAt(const DateTimeOffset& now, int playerLevel) const {
    GeneralizedEventStatusPair status;
    // Latest time first, since a `now` past `end` is normally past `start` too; at exactly `end`
    // the event isn't yet Completed.
    if (end < now)
        status.TimeStatus = GeneralizedEventStatus::Completed;
    else if (start < now)
        status.TimeStatus = GeneralizedEventStatus::Started;
    else if (preview < now)
        status.TimeStatus = GeneralizedEventStatus::Preview;
    else
        status.TimeStatus = GeneralizedEventStatus::NotAvailable;
    status.LevelStatus =
        playerLevel < unlockLevel ? GeneralizedEventStatus::InadequateLevel : GeneralizedEventStatus::AdequateLevel;
    return status;
}

}  // namespace GeneralizedEvents
