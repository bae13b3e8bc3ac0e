/*
 * Raises ProgressionEvent for its listeners with the game type first and the progression type
 * last; the heroes go unread.
 */
#include "src/net/AnalyticsController.h"

void AnalyticsController::LogProgression(ProgressionType progressionType, GameType gameType, const std::string& areaID,
                                         const std::string& stageID, const std::vector<HeroScript*>&) {
    ProgressionEvent.Invoke(gameType, areaID, stageID, progressionType);
}
