#pragma once
// The figures a battle reports with its progression to the analytics (src/net), which sit
// below the battle and read none of its objects.

#include "src/net/AnalyticsController.h"

class CoreGameController;

/// The battle parameters "Turn" and "Stars" and each live hero's id number and level, in
/// team order. O(heroes).
BattleProgressStats ProgressStatsOf(const CoreGameController& battle);
