#pragma once
// The offline answers of the generalized events (OfflineAnswers' rules of this feature): the
// server layer sits below the events, so the start-up (RegisterGame) adds these to
// OfflineAnswers::Rules through RegisterEventOfflineAnswers. The player's progress is kept in
// OfflineEventLedger.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/generalized_event/stage/start", "/generalized_event/stage/complete",
/// "/generalized_event/auto_battle" and "/player/event_energy/buy": OfflineAnswersEvents.cpp.
std::vector<Rule> EventRules();

}  // namespace OfflineAnswers

/// Adds the events' rules to this run's offline rules.
void RegisterEventOfflineAnswers();
