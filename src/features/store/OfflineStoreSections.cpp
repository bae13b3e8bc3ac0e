// The offline store's ledger as sections of the player's state: the store's own record and the
// calendar's claims of the month.

#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/net/ModelRules.h"
#include "src/rules/PlayerSections.h"

namespace OfflineAnswers {

void CaptureStoreLedger(engine::Dictionary& state) {
    using S = PlayerSections;
    OfflineStoreLedger::Capture(state);
    const OfflineStoreLedger& ledger = OfflineStoreLedger::OfRun();
    state.Set(S::LoginCalendarClaims,
              engine::Dictionary{{std::string(S::Month), ledger.LoginMonth()},
                                 {std::string(S::Claims), ledger.LoginClaims()},
                                 {std::string(S::LastClaim), ledger.LastLoginClaim()}});
}

void KeepStoreLedger(const PlayerState& state) { OfflineStoreLedger::OfRun().Sync(state.SyncData()); }

}  // namespace OfflineAnswers

void RegisterStoreOfflineAnswers() {
    ModelRules::AddLedger({&OfflineAnswers::CaptureStoreLedger, &OfflineAnswers::KeepStoreLedger});
}
