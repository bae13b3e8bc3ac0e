#pragma once
// The menu's tabs (their enumeration lives with the utilities, where the HUD root sees it).

#include "src/foundation/MenuTabs.h"
