#pragma once
// The gauntlet's part of the offline game: the rulebook answers its calls
// (src/rules/GauntletRules.cpp) from the state, and the server layer sits below the gauntlet,
// so the start-up (RegisterGame) adds OfflineGauntletLedger's run and reshuffles to the state
// the rulebook answers on through RegisterGauntletOfflineAnswers.

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"

namespace OfflineAnswers {

/// The ledger's run and reshuffles as the state's "gauntlet" and "gauntlet_reshuffles"
/// (OfflineGauntletSections.cpp).
void CaptureGauntletLedger(engine::Dictionary& state);
/// Keeps those sections of the state an answer leaves.
void KeepGauntletLedger(const PlayerState& state);

}  // namespace OfflineAnswers

/// Adds the ledger's sections to the state the rulebook answers on, for this run.
void RegisterGauntletOfflineAnswers();
