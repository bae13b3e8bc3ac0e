#include "src/battle/presentation/TournamentBanner.h"

#include <string>

#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"

namespace {
/// TournamentModel.GetLocalizedCurrentTournamentName: no tournament has a name, and the name
/// line is empty. // waits: TournamentModel::GetLocalizedCurrentTournamentName
std::string LocalizedCurrentTournamentName() { return {}; }
}  // namespace

void TournamentBanner::Init(int previousHighScore, int newScore) {
    if (ZVText* name = tournamentNameText.Get()) name->SetText(LocalizedCurrentTournamentName());
    if (ZVText* score = scoreText.Get()) score->SetText(ZVTool::FormatLargeNumber(newScore));
    ZVText* best = bestScoreText.Get();
    if (!best) return;
    best->SetText(newScore > previousHighScore
                      ? LocalizationModel::GetLocalizedString("TOURNAMENT_NEW_BEST")
                      : LocalizationModel::GetFormattedString("TOURNAMENT_PREVIOUS_BEST",
                                                              ZVTool::FormatLargeNumber(previousHighScore)));
}
