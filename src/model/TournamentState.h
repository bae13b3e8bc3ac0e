#pragma once
// Where a tournament stands, and the server's word for each state (the reply's "status").

#include <string_view>

#include "src/foundation/ZVEnum.h"

ZV_ENUM(TournamentState, int, NotRegistered = 0, Waiting = 1, Ongoing = 2, Finalizing = 3, Finalized = 4)

/// The state the server's `word` names ("ongoing" is Ongoing); an unknown word logs "Can't
/// determine the tournament state for <word> ..." and yields NotRegistered. O(1).
TournamentState GetTournamentStateFromServerString(std::string_view word);

/// How an extra attempt is paid for.
ZV_ENUM(TournamentAttemptPurchaseType, int, Ad = 0, TournamentAttemptTokens = 1, HardCurrency = 2)

/// The server's word for `type` ("tournament_attempt_tokens" for TournamentAttemptTokens); a
/// value outside the enumeration logs and yields "hard_currency". O(1).
std::string_view GetServerStringFromPurchaseType(TournamentAttemptPurchaseType type);
