// The events' ledger as a section of the player's state, for the rulebook's purchase of event
// energy: the day's purchases of each pool.

#include "src/features/events/EventOfflineAnswers.h"
#include "src/features/events/OfflineEventLedger.h"
#include "src/rules/PlayerSections.h"

namespace OfflineAnswers {

void CaptureEventLedger(engine::Dictionary& state) {
    state.Set(PlayerSections::EventEnergyPurchases, OfflineEventLedger::OfRun().PurchaseSection());
}

void KeepEventLedger(const PlayerState& state) { OfflineEventLedger::OfRun().Sync(state.SyncData()); }

}  // namespace OfflineAnswers
