/*
 * Copies plain numbers out of a battle for the analytics, with 0 standing in for a missing
 * parameter.
 */
#include "src/battle/controller/BattleAnalytics.h"

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"

BattleProgressStats ProgressStatsOf(const CoreGameController& battle) {
    BattleProgressStats stats{.turns = battle.GetGameParameter<int>("Turn", 0),
                              .stars = battle.GetGameParameter<int>("Stars", 0)};
    // Empty slots are skipped, so an entry's index may differ from the hero's slot.
    for (const HeroScript* hero : battle.AllHeroes())
        if (hero) stats.heroes.push_back({hero->HeroIdNum(), hero->level()});
    return stats;
}
