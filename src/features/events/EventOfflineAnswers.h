#pragma once
// The offline answers of the generalized events (OfflineAnswers' rules of this feature): the
// server layer sits below the events, so the singleton catalogue (src/app/SingletonCatalog.cpp),
// which declares the events' ledger, adds these to OfflineAnswers::Rules.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/generalized_event/stage/start", "/generalized_event/stage/complete",
/// "/generalized_event/auto_battle" and "/player/event_energy/buy": OfflineAnswersEvents.cpp.
std::vector<Rule> EventRules();

}  // namespace OfflineAnswers
