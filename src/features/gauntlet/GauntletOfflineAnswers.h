#pragma once
// The offline answers of the gauntlet (OfflineAnswers' rules of this feature): the server
// layer sits below the gauntlet, so the singleton catalogue (src/app/SingletonCatalog.cpp),
// which declares the gauntlet's ledger, adds these to OfflineAnswers::Rules.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/gauntlet/start", "/gauntlet/stage/complete" and the merchant, tavern and vault paths'
/// "/opened", "/selection" and "/reshuffle": OfflineAnswersGauntlet.cpp.
std::vector<Rule> GauntletRules();

}  // namespace OfflineAnswers
