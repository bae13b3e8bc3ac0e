#pragma once
// Where a tournament stands, and the server's word for each state (the reply's "status").

#include <string_view>

#include "src/foundation/ZVEnum.h"

ZV_ENUM(TournamentState, int, NotRegistered = 0, Waiting = 1, Ongoing = 2, Finalizing = 3, Finalized = 4)

/// The state the server's `word` names ("ongoing" is Ongoing); an unknown word logs "Can't
/// determine the tournament state for <word> ..." and yields NotRegistered. O(1).
TournamentState GetTournamentStateFromServerString(std::string_view word);
