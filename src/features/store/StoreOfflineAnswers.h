#pragma once
// The offline answers of the store (OfflineAnswers' rules of this feature): the server layer
// sits below the store, so the start-up (RegisterGame) adds these to OfflineAnswers::Rules
// through RegisterStoreOfflineAnswers. What they remember is kept in OfflineStoreLedger.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// The document of the products the offline store sells: the server's listing, an object
/// from category id to a list of product dictionaries.
inline constexpr std::string_view kOfflineStoreProductsDoc = "StoreProductsOffline";

/// "/store", "/daily_deal", "/daily_deals/buy", "/daily_deals/refresh", the purchases under
/// "/store/buy/" for the game's own currencies and the energy boost "/player/energy/buy":
/// OfflineAnswersStore.cpp.
std::vector<Rule> StoreRules();

/// The ledger's sections of the player's state, which the rulebook's login calendar and
/// account sync read: the calendar's claims of the month and the chest bonus counters
/// (OfflineStoreSections.cpp).
void CaptureStoreLedger(engine::Dictionary& state);
/// Keeps the calendar's claims of the state an answer leaves.
void KeepStoreLedger(const PlayerState& state);

}  // namespace OfflineAnswers

/// Adds the store's rules to this run's offline rules, and its ledger's sections to the state
/// the rulebook answers on.
void RegisterStoreOfflineAnswers();
