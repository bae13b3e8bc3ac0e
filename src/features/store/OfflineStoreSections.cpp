// The offline store's ledger as sections of the player's state: the store's own record, the
// calendar's claims of the month, and the chest bonus counters the account's sync carries to
// the store.

#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/model/StoreChestsModel.h"
#include "src/net/ModelRules.h"
#include "src/rules/PlayerSections.h"

namespace OfflineAnswers {

namespace {

/// The "chest_bonus" of the account sync: the ledger's counter of every product with an active
/// bonus.
engine::Dictionary ChestBonusCounters(const StoreChestsModel& chests, const OfflineStoreLedger& ledger) {
    engine::Dictionary counters;
    for (const auto& [productId, bonus] : chests.BonusInfos())
        if (bonus.IsActive && bonus.Frequency > 0)
            counters.Set(productId, ledger.ChestBonusCounter(productId, bonus.Frequency));
    return counters;
}

}  // namespace

void CaptureStoreLedger(engine::Dictionary& state) {
    using S = PlayerSections;
    OfflineStoreLedger::Capture(state);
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

void RegisterStoreOfflineAnswers() {
    ModelRules::AddLedger({&OfflineAnswers::CaptureStoreLedger, &OfflineAnswers::KeepStoreLedger});
}
