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

/// "/login_calendar/collect" and "/account/sync" (the calendar's position and the chest bonus
/// counters):
/// OfflineAnswersDailyLogin.cpp.
std::vector<Rule> DailyLoginRules();

}  // namespace OfflineAnswers

/// Adds the store's and the daily login's rules to this run's offline rules.
void RegisterStoreOfflineAnswers();
