#pragma once
// The offline answers of the battle pass (OfflineAnswers' rules of this feature): the server
// layer sits below the features, so the start-up (RegisterGame) adds these through
// RegisterBattlePassOfflineAnswers. The ladder is kept in OfflineBattlePassLedger.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// The status "/seasonal_rewards", "/seasonal_rewards/skip", "/seasonal_rewards/claim" and
/// "/seasonal_rewards/claim_all":
/// OfflineAnswersBattlePass.cpp.
std::vector<Rule> BattlePassRules();

}  // namespace OfflineAnswers

/// Adds the battle pass's rules to this run's offline rules.
void RegisterBattlePassOfflineAnswers();
