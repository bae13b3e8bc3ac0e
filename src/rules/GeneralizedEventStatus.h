#pragma once
// The words of the timed events' design documents: an event's kind, the energy pool its
// stages spend, and its status. The member names are the documents' own values.

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ZVEnum.h"

namespace GeneralizedEvents {

ZV_ENUM(GeneralizedEventType, int, LegendaryHeroEvent = 0, HolidayEvent = 1, None = 2)
ZV_ENUM(GeneralizedEventEnergyType, int, legendary_hero_event_energy = 0, holiday_event_energy = 1, None = 2)
/// Answers two questions: the time status (Started, Preview, NotAvailable, Completed) and the
/// level status (InadequateLevel, AdequateLevel) of an event.
ZV_ENUM(GeneralizedEventStatus, int, Started = 0, Preview = 1, InadequateLevel = 2, NotAvailable = 3, Completed = 4,
        AdequateLevel = 5)

/// An event's status: its time status and its level status. Only (Started, AdequateLevel) plays.
struct GeneralizedEventStatusPair {
    GeneralizedEventStatus TimeStatus = GeneralizedEventStatus::NotAvailable;
    GeneralizedEventStatus LevelStatus = GeneralizedEventStatus::InadequateLevel;

    bool IsPlayable() const {
        return TimeStatus == GeneralizedEventStatus::Started && LevelStatus == GeneralizedEventStatus::AdequateLevel;
    }
    friend bool operator==(const GeneralizedEventStatusPair&, const GeneralizedEventStatusPair&) = default;
};

/// When an event shows and plays.
struct GeneralizedEventTimes {
    DateTimeOffset preview = DateTimeOffset::MaxValue();
    DateTimeOffset start = DateTimeOffset::MaxValue();
    DateTimeOffset end = DateTimeOffset::MaxValue();
    int unlockLevel = 1;

    /// The status at `now` for `playerLevel`: Completed after the end, else Started after the
    /// start, else Preview after the preview time, else NotAvailable (every comparison strict);
    /// InadequateLevel below unlockLevel.
    GeneralizedEventStatusPair StatusAt(const DateTimeOffset& now, int playerLevel) const;
};

}  // namespace GeneralizedEvents
