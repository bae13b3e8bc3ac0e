/*
 * Writes a tournament battle's result into three texts, skipping those whose handle is empty.
 */
#include "src/battle/presentation/TournamentBanner.h"

#include <string>

#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/ui/TournamentTexts.h"

void TournamentBanner::Init(int previousHighScore, int newScore) {
    if (ZVText* name = tournamentNameText.Get()) name->SetText(TournamentTexts::GetLocalizedCurrentTournamentName());
    if (ZVText* score = scoreText.Get()) score->SetText(ZVTool::FormatLargeNumber(newScore));
    ZVText* best = bestScoreText.Get();
    if (!best) return;
    // The comparison is strict: 500 against a previous 500 is no new best and shows the
    // previous-best line with 500.
    best->SetText(newScore > previousHighScore
                      ? LocalizationModel::GetLocalizedString("TOURNAMENT_NEW_BEST")
                      : LocalizationModel::GetFormattedString("TOURNAMENT_PREVIOUS_BEST",
                                                              ZVTool::FormatLargeNumber(previousHighScore)));
}
