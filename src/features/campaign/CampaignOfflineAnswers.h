#pragma once
// The offline answers of the campaign (OfflineAnswers' rules of this feature):
// the server layer sits below the campaign, so the start-up (RegisterGame) adds these to
// OfflineAnswers::Rules through RegisterCampaignOfflineAnswers.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/stage/auto_battle": OfflineAnswersAutoBattle.cpp.
std::vector<Rule> AutoBattleRules();

}  // namespace OfflineAnswers

/// Adds the list above to this run's offline rules.
void RegisterCampaignOfflineAnswers();
