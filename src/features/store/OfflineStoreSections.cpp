// The offline store's ledger as sections of the player's state, for the rulebook's login
// calendar and account sync: the calendar's claims of the month, and the chest bonus counters
// the account's sync carries to the store.

#include "src/features/store/OfflineChestRoll.h"
#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/model/StoreChestsModel.h"
#include "src/rules/PlayerSections.h"

namespace OfflineAnswers {

void CaptureStoreLedger(engine::Dictionary& state) {
    using S = PlayerSections;
    const OfflineStoreLedger& ledger = OfflineStoreLedger::OfRun();
    state.Set(S::LoginCalendarClaims,
              engine::Dictionary{{std::string(S::Month), ledger.LoginMonth()},
                                 {std::string(S::Claims), ledger.LoginClaims()},
                                 {std::string(S::LastClaim), ledger.LastLoginClaim()}});
    if (const StoreChestsModel* chests = StoreChestsModel::instance())
        state.Set(StoreChestsModel::CHEST_BONUS_SYNC_KEY, ChestBonusCounters(*chests, ledger));
}

void KeepStoreLedger(const PlayerState& state) { OfflineStoreLedger::OfRun().Sync(state.SyncData()); }

}  // namespace OfflineAnswers
