#pragma once
// The inbox's offline answers (OfflineAnswers' rules of this feature): without a server there
// are no announcements, so the inbox request lists none and a claim names no message. The
// singleton catalogue (src/app/SingletonCatalog.cpp), which declares the inbox's model, adds them.

#include <vector>

#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

/// "/inbox" and "/inbox/collect".
std::vector<Rule> InboxRules();

}  // namespace OfflineAnswers
