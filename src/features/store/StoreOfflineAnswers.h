#pragma once
// The store's part of the game without a server: the rulebook (src/rules) answers the store's
// calls, the login calendar and the account's sync; what the store remembers between them is
// OfflineStoreLedger, whose sections join the state the rulebook answers on. The server layer
// sits below the store, so the start-up (RegisterGame) installs the ledger through
// RegisterStoreOfflineAnswers.

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"

namespace OfflineAnswers {

/// The ledger's sections of the player's state (OfflineStoreSections.cpp): the store's record
/// ("offline_store"), the calendar's claims of the month and the chest bonus counters the
/// account's sync carries.
void CaptureStoreLedger(engine::Dictionary& state);
/// Keeps the store's record and the calendar's claims of the state an answer leaves.
void KeepStoreLedger(const PlayerState& state);

}  // namespace OfflineAnswers

/// Adds the store's ledger to the state the rulebook answers on, for this run.
void RegisterStoreOfflineAnswers();
