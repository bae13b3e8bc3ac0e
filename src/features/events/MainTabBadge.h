#pragma once
// The Main tab's counter as the inbox and the objectives feed it: each sets its own key from
// its count whenever the count changes (the counter lives below them, in the menus' chrome).

#include <string_view>

namespace MainTabBadge {

/// Sets `key` of the Main tab's counter from `count` (below 1 removes it); nothing before the
/// chrome exists.
void Set(std::string_view key, int count);

}  // namespace MainTabBadge
