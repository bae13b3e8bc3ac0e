#pragma once
// The generalized events as the offline backend keeps them, as a server keeps them per
// player: for every stage ever won, its best stars and the limited reward collected on it;
// the stages whose energy a start request already took; and the event-energy purchases of
// the current day per pool. Saved with the game. They are sections of the player's state the
// rulebook's event rules read and leave (src/rules/EventRules.cpp), and a stage report's reply
// sends the stages won back as "generalized_event_progression", which the events model
// replays, so the ledger is what the player's progress is rebuilt from.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"

class OfflineEventLedger : public ISavableGame {
public:
    /// The engine run's ledger. The composition makes it at start-up, before the first load;
    /// a restart keeps the object and its next load replaces what it remembers.
    static OfflineEventLedger& OfRun() { return engine::RunState::Current().Get<OfflineEventLedger>(); }

    /// What the ledger holds for one won stage.
    struct StageRecord {
        int stars = 0;             ///< the best result, at least 1: a won stage counts as completed
        int limitedCollected = 0;  ///< limited-reward units granted on the stage, first clear excluded
    };
    /// chapter index -> stage index -> record.
    using ChapterRecords = std::map<int, std::map<int, StageRecord>>;

    /// The stage's record; null while the stage has never been won.
    const StageRecord* Stage(std::string_view eventID, int chapterIndex, int stageIndex) const;
    /// Every event with a won stage, by event id.
    const std::map<std::string, ChapterRecords, std::less<>>& Events() const { return events_; }
    /// The stages won as "generalized_event_stages": event id -> chapter -> stage -> stars and
    /// limited reward collected.
    engine::Dictionary StageSection() const;
    /// The stages whose energy a start took as "generalized_event_started".
    engine::List StartedSection() const;
    /// The energy purchases as "generalized_event_energy_purchases": each pool (its energy
    /// type's name) with its count and the last one's time.
    engine::Dictionary PurchaseSection() const;

    /// Takes the stages won, the started stages and the purchases from their sections, as the
    /// rulebook leaves them; a sync without them changes nothing. Saves when they changed.
    void Sync(const engine::Dictionary& syncData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Records that do not parse (an index that is no decimal number, no star) or that name a
    /// stage the events model does not know are dropped and logged.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineEventLedger"; }

private:
    struct Purchases {
        int count = 0;
        DateTimeOffset last;
    };
    /// The stages of a "generalized_event_stages" section (the save's too): records that do
    /// not parse or name a stage the events model does not know are dropped and logged.
    void ReadStages(const engine::Dictionary& section);
    /// The started stages of a "generalized_event_started" section (the save's too).
    void ReadStarted(const engine::List& section);
    /// The purchases of a "generalized_event_energy_purchases" section (the save's too).
    void ReadPurchases(const engine::Dictionary& section);

    std::map<std::string, ChapterRecords, std::less<>> events_;
    std::set<std::string, std::less<>> started_;
    std::map<std::string, Purchases, std::less<>> purchases_;
};
