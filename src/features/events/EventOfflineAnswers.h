#pragma once
// The offline answers of the generalized events (OfflineAnswers' rules of this feature): the
// server layer sits below the events, so the start-up (RegisterGame) adds these to
// OfflineAnswers::Rules through RegisterEventOfflineAnswers. The player's progress is kept in
// OfflineEventLedger.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/generalized_event/stage/start", "/generalized_event/stage/complete" and
/// "/generalized_event/auto_battle": OfflineAnswersEvents.cpp.
std::vector<Rule> EventRules();

/// The ledger's energy purchases of the day as the state's "generalized_event_energy_purchases",
/// which the rulebook's purchase of event energy reads (OfflineEventSections.cpp).
void CaptureEventLedger(engine::Dictionary& state);
/// Keeps the purchases of the state an answer leaves.
void KeepEventLedger(const PlayerState& state);

}  // namespace OfflineAnswers

/// Adds the events' rules to this run's offline rules, and the ledger's sections to the state
/// the rulebook answers on.
void RegisterEventOfflineAnswers();
