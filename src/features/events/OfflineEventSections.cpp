// The events' ledger as sections of the player's state, for the rulebook's event rules: the
// stages won, the stages whose energy a start took and the day's purchases of each pool.

#include "src/features/events/EventOfflineAnswers.h"
#include "src/features/events/OfflineEventLedger.h"
#include "src/net/ModelRules.h"
#include "src/rules/PlayerSections.h"

namespace OfflineAnswers {

void CaptureEventLedger(engine::Dictionary& state) {
    const OfflineEventLedger& ledger = OfflineEventLedger::OfRun();
    state.Set(PlayerSections::EventStages, ledger.StageSection());
    state.Set(PlayerSections::EventStarted, ledger.StartedSection());
    state.Set(PlayerSections::EventEnergyPurchases, ledger.PurchaseSection());
}

void KeepEventLedger(const PlayerState& state) { OfflineEventLedger::OfRun().Sync(state.SyncData()); }

}  // namespace OfflineAnswers

void RegisterEventOfflineAnswers() {
    ModelRules::AddLedger({&OfflineAnswers::CaptureEventLedger, &OfflineAnswers::KeepEventLedger});
}
