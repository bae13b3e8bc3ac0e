#pragma once
// The inbox's offline answers (OfflineAnswers' rules of this feature): without a server there
// are no announcements, so the inbox request lists none and a claim names no message. The
// start-up (RegisterGame) adds them through RegisterInboxOfflineAnswers.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/inbox" and "/inbox/collect".
std::vector<Rule> InboxRules();

}  // namespace OfflineAnswers

/// Adds the inbox's rules to this run's offline rules.
void RegisterInboxOfflineAnswers();
