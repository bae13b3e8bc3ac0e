#pragma once
// Where a hero panel's hero was picked; each hero panel passes it on to the panels it opens,
// which choose their buttons and their way back by it.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(SelectedHeroOrigin, int, None = 0, Team = 1, HeroGrid = 2, UpgradeButton = 3)
