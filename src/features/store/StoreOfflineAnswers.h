#pragma once
// The offline answers of the store feature that are not the rulebook's (OfflineAnswers' rules
// of this feature): the server layer sits below the store, so the start-up (RegisterGame)
// adds these to OfflineAnswers::Rules through RegisterStoreOfflineAnswers. What they remember
// is kept in OfflineStoreLedger. The store's own calls are the rulebook's (src/rules).

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/login_calendar/collect" and "/account/sync" (the calendar's position and the chest bonus
/// counters):
/// OfflineAnswersDailyLogin.cpp.
std::vector<Rule> DailyLoginRules();

}  // namespace OfflineAnswers

/// Adds the daily login's rules to this run's offline rules, and the store's ledger to the
/// state the rulebook is run on.
void RegisterStoreOfflineAnswers();
