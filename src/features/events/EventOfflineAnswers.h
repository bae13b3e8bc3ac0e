#pragma once
// The events' part of the offline game: the rulebook answers their calls (src/rules/EventRules.cpp)
// from the state, and the server layer sits below the events, so the start-up (RegisterGame)
// adds OfflineEventLedger's sections to the state the rulebook answers on through
// RegisterEventOfflineAnswers.

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"

namespace OfflineAnswers {

/// The ledger's stages won, started stages and energy purchases of the day as the state's
/// "generalized_event_stages", "generalized_event_started" and
/// "generalized_event_energy_purchases" (OfflineEventSections.cpp).
void CaptureEventLedger(engine::Dictionary& state);
/// Keeps those sections of the state an answer leaves.
void KeepEventLedger(const PlayerState& state);

}  // namespace OfflineAnswers

/// Adds the ledger's sections to the state the rulebook answers on, for this run.
void RegisterEventOfflineAnswers();
