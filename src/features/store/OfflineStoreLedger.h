#pragma once
// What the offline store remembers between its answers, as a server keeps it per player: the
// store's ledger that its rules read and replace (the seed of its draws and the chests opened,
// the deals of the period sold and refreshed, the free chest's time, each bundle's purchases,
// the milestone bundles announced, each chest product's bonus counter; PlayerState::
// StoreLedger), and the daily login calendar's claims of this month.
// Saved with the game, so a restart goes on where the last run stopped.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"
#include "src/rules/PlayerState.h"

class OfflineStoreLedger : public ISavableGame {
public:
    /// The engine run's ledger. The composition makes it at start-up, before the first load;
    /// a restart keeps the object and its next load replaces what it remembers.
    static OfflineStoreLedger& OfRun() { return engine::RunState::Current().Get<OfflineStoreLedger>(); }

    /// A list document the offline rules read (the login calendar, its hero schedule), read on
    /// first use and kept for the game; empty when it is missing or not a list.
    const engine::List& ListDocument(std::string_view document);

    /// Writes what the store's rules remember, the "offline_store" section, into a captured
    /// state (ModelRules::AddCapture). Each store reply carries the ledger it leaves in its
    /// "sync_data", which Sync takes.
    static void Capture(engine::Dictionary& state);
    int BundlePurchases(std::string_view productId) const;
    /// Purchases of a chest product still needed for its next bonus, `frequency` .. 1: the
    /// bonus's `frequency` before the first purchase.
    int ChestBonusCounter(std::string_view productId, int frequency) const;

    /// The daily login calendar's month (named by its reset time): a new month starts with no
    /// claim.
    void EnterLoginMonth(const std::string& month);
    const std::string& LoginMonth() const { return loginMonth_; }
    /// Rewards claimed this month; the next claim gives the calendar entry of that index.
    int LoginClaims() const { return loginClaims_; }
    /// When the last reward was claimed (a server time text); empty: never.
    const std::string& LastLoginClaim() const { return lastLoginClaim_; }
    void CountLoginClaim(std::string time);

    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineStoreLedger"; }

private:
    void Changed();
    /// Nothing asked of the offline store yet: the state of a first start.
    bool IsFresh() const;

    std::map<std::string, engine::List, std::less<>> listDocuments_;
    PlayerState::StoreLedger store_;
    std::string loginMonth_;
    int loginClaims_ = 0;
    std::string lastLoginClaim_;
};
