#pragma once
// The offline answers of the gauntlet (OfflineAnswers' rules of this feature): the server
// layer sits below the gauntlet, so the start-up (RegisterGame) adds these to
// OfflineAnswers::Rules through RegisterGauntletOfflineAnswers. The run is kept in
// OfflineGauntletLedger.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/gauntlet/start", "/gauntlet/stage/complete" and the merchant, tavern and vault paths'
/// "/opened", "/selection" and "/reshuffle": OfflineAnswersGauntlet.cpp.
std::vector<Rule> GauntletRules();

}  // namespace OfflineAnswers

/// Adds the gauntlet's rules to this run's offline rules.
void RegisterGauntletOfflineAnswers();
