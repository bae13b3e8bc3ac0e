#pragma once
// What the offline store remembers between its answers, as a server keeps it per player: the
// save's own random seed and the count of chests opened (together they seed each chest's
// roll, so a copy of a save opens the same chests and another save opens others), the deals
// sold since their last refresh and the number of refreshes (which names the next deals),
// when the free chest comes again, how often each bundle was bought or collected, which
// milestone bundles were announced, each chest product's bonus counter, and the daily login
// calendar's claims of this month.
// Saved with the game, so a restart goes on
// where the last run stopped. It also holds the store's document, read once per game.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"

class OfflineStoreLedger : public ISavableGame {
public:
    /// The engine run's ledger. The composition makes it at start-up, before the first load;
    /// a restart keeps the object and its next load replaces what it remembers.
    static OfflineStoreLedger& OfRun() { return engine::RunState::Current().Get<OfflineStoreLedger>(); }

    /// The offline store's document (StoreProductsOffline), read on first use; empty, logged,
    /// when it is missing or not an object.
    const engine::Dictionary& Catalogue();
    /// The generator of the next chest opening, seeded from the save's seed and the count of
    /// openings so far; counts this opening. The seed is made on first use.
    engine::Random NextChestRoll();
    int ChestOpenings() const { return chestOpenings_; }
    /// The generator that picks a category's deals for this period and refresh.
    engine::Random DealRoll(std::string_view category);

    /// Deals rotate at every shop reset: a new period (named by its reset time) starts with
    /// no deal sold and no refresh.
    void EnterDealPeriod(const std::string& period);
    const std::string& DealPeriod() const { return dealPeriod_; }
    bool IsDealSold(std::string_view dealId) const { return soldDeals_.contains(std::string(dealId)); }
    void MarkDealSold(std::string_view dealId);
    /// Refreshes in this period; a refresh offers new deals, none of them sold.
    int DealRefreshes() const { return dealRefreshes_; }
    void CountDealRefresh();

    /// When the free chest can next be collected (a server time text); empty: at once.
    const std::string& NextFreeChest() const { return nextFreeChest_; }
    void SetNextFreeChest(std::string time);

    int BundlePurchases(std::string_view productId) const;
    void CountBundlePurchase(std::string_view productId);

    /// A milestone bundle is announced once, in the first reply after its milestone is reached.
    bool IsMilestoneAnnounced(std::string_view productId) const { return announcedMilestones_.contains(std::string(productId)); }
    void MarkMilestoneAnnounced(std::string_view productId);

    /// Purchases of a chest product still needed for its next bonus, `frequency` .. 1: the
    /// bonus's `frequency` before the first purchase.
    int ChestBonusCounter(std::string_view productId, int frequency) const;
    /// Keeps the product's counter after a purchase (ChestBonusInfo::CounterAfter).
    void SetChestBonusCounter(std::string_view productId, int counter);

    /// The daily login calendar's month (named by the time it ends).
    const std::string& LoginMonth() const { return loginMonth_; }
    /// Rewards claimed this month; the next claim gives the calendar entry of that index.
    int LoginClaims() const { return loginClaims_; }
    /// When the last reward was claimed (a server time text); empty: never.
    const std::string& LastLoginClaim() const { return lastLoginClaim_; }
    /// The calendar's claims as the login calendar's rules leave them.
    void SetLoginClaims(std::string month, int claims, std::string lastClaim);

    /// Takes the login calendar's claims from "login_calendar_claims" (OfflineStoreSections.cpp),
    /// as the rulebook's replies and the account's sync carry them; a sync without it changes
    /// nothing.
    void Sync(const engine::Dictionary& syncData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineStoreLedger"; }

private:
    const std::string& Seed();
    void Changed();
    /// Nothing asked of the offline store yet: the state of a first start.
    bool IsFresh() const;

    std::optional<engine::Dictionary> catalogue_;
    std::string seed_;
    int chestOpenings_ = 0;
    std::string dealPeriod_;
    int dealRefreshes_ = 0;
    std::string nextFreeChest_;
    std::set<std::string> soldDeals_;
    std::map<std::string, int, std::less<>> bundlePurchases_;
    std::set<std::string> announcedMilestones_;
    std::map<std::string, int, std::less<>> chestBonusCounters_;
    std::string loginMonth_;
    int loginClaims_ = 0;
    std::string lastLoginClaim_;
};
