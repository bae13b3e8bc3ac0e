#pragma once
// The offline answers of the generalized events (OfflineAnswers' rules of this feature): the
// server layer sits below the events, so the start-up (RegisterGame) adds these to
// OfflineAnswers::Rules through RegisterEventOfflineAnswers. The player's progress is kept in
// OfflineEventLedger.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/generalized_event/stage/start" and "/generalized_event/stage/complete":
/// OfflineAnswersEvents.cpp.
std::vector<Rule> EventRules();

/// The ledger's stages won and energy purchases of the day as the state's
/// "generalized_event_stages" and "generalized_event_energy_purchases", which the rulebook's
/// auto-battle and purchase of event energy read (OfflineEventSections.cpp).
void CaptureEventLedger(engine::Dictionary& state);
/// Keeps the stages and purchases of the state an answer leaves.
void KeepEventLedger(const PlayerState& state);

}  // namespace OfflineAnswers

/// Adds the events' rules to this run's offline rules, and the ledger's sections to the state
/// the rulebook answers on.
void RegisterEventOfflineAnswers();
