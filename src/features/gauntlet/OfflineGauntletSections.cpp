// The gauntlet's ledger as sections of the player's state, for the rulebook's gauntlet rules:
// the current run and how often each of its nodes was reshuffled.

#include "src/features/gauntlet/GauntletOfflineAnswers.h"
#include "src/features/gauntlet/OfflineGauntletLedger.h"
#include "src/net/ModelRules.h"
#include "src/rules/GauntletRunTags.h"

namespace OfflineAnswers {

void CaptureGauntletLedger(engine::Dictionary& state) {
    const OfflineGauntletLedger& ledger = OfflineGauntletLedger::OfRun();
    state.Set(GauntletRunTags::Gauntlet, ledger.Run());
    state.Set(GauntletRunTags::Reshuffles, ledger.ReshuffleSection());
}

void KeepGauntletLedger(const PlayerState& state) { OfflineGauntletLedger::OfRun().Keep(state.SyncData()); }

}  // namespace OfflineAnswers

void RegisterGauntletOfflineAnswers() {
    ModelRules::AddLedger({&OfflineAnswers::CaptureGauntletLedger, &OfflineAnswers::KeepGauntletLedger});
}
