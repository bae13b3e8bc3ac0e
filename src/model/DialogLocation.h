#pragma once
// Where in a battle a story dialog may play: at the stage's start or at its end.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(DialogLocation, int, StageStart = 0, StageEnd = 1)
