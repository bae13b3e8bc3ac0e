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

    /// Writes what the store's rules remember, the "offline_store" section, into a captured
    /// state (OfflineStoreSections.cpp, the store's ledger for ModelRules::AddLedger). Each store
    /// reply carries the ledger it leaves in its "sync_data", which Sync takes.
    static void Capture(engine::Dictionary& state);
    int BundlePurchases(std::string_view productId) const;

    /// The daily login calendar's month (named by the time it ends).
    const std::string& LoginMonth() const { return loginMonth_; }
    /// Rewards claimed this month; the next claim gives the calendar entry of that index.
    int LoginClaims() const { return loginClaims_; }
    /// When the last reward was claimed (a server time text); empty: never.
    const std::string& LastLoginClaim() const { return lastLoginClaim_; }
    /// The calendar's claims as the login calendar's rules leave them.
    void SetLoginClaims(std::string month, int claims, std::string lastClaim);

    /// Takes the store's record ("offline_store") and the login calendar's claims
    /// ("login_calendar_claims"), as the rulebook's replies and the state its answers leave
    /// carry them; a section that is absent changes nothing.
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineStoreLedger"; }

private:
    void Changed();
    /// Nothing asked of the offline store yet: the state of a first start.
    bool IsFresh() const;

    PlayerState::StoreLedger store_;
    std::string loginMonth_;
    int loginClaims_ = 0;
    std::string lastLoginClaim_;
};
