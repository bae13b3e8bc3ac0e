#pragma once
// The five bottom tabs of the main menu. The page of the menu's horizontal view that a tab
// shows has the tab's number as its index. Here, below the menus, so the HUD root can page to
// a tab without including them.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(Tab, int, Store = 0, Hero = 1, Main = 2, Guild = 3, Event = 4)

/// The number of tabs (and of pages).
inline constexpr int kTabCount = 5;
