/*
 * Fills the panel's texts once from a stage description. ScoringText builds the optional lines
 * first and then hands all values to one localized body text, and the start days come from
 * TournamentTexts without regard to the stage.
 */
#include "src/features/tournament/TournamentInfoPanel.h"

#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/TournamentStageInfo.h"
#include "src/ui/TournamentTexts.h"

namespace {

using Panel = TournamentInfoPanel;

// At most two decimals and no trailing zeros: 1.5 stays "1.5" and 2 is shown as "2".
std::string Decimal(float value) { return ZVTool::Format(Panel::FLOAT_FORMAT_STRING, value); }

/// The stage's scoring: the board clear, a survival stage's turn points, the two combo steps
/// and a hunt's targeted enemy.
std::string ScoringText(const TournamentStageInfo& stage) {
    // The line break belongs to the optional piece, so other stage types pass an empty string and
    // leave no blank line. The hunt's piece below does the same with its break in front.
    const std::string turnPoints =
        stage.Type == TournamentType::Survival
            ? LocalizationModel::GetFormattedString(Panel::SURVIVING_TURN_LOCALIZATION_KEY, stage.TurnScoreValue) + "\n"
            : std::string();
    const std::string targeted =
        stage.Type == TournamentType::KillEnemy
            ? "\n" + LocalizationModel::GetFormattedString(
                         Panel::DESTROYING_ENEMY_LOCALIZATION_KEY,
                         LocalizationModel::GetLocalizedString(Panel::ENEMY_NAME_PREFIX_LOCALIZATION_KEY + stage.EnemyId),
                         Decimal(stage.TargetedEnemyMultiplier))
            : std::string();
    // The order of the arguments is the order of the placeholders in the localized text, so
    // changing it here means changing every translation. The second combo step doubles both
    // values: an interval of 5 at 1.5 is followed by 10 at 3.
    return LocalizationModel::GetFormattedString(
        Panel::SCORING_BODY_LOCALIZATION_KEY, stage.BoardClearScoreValue, turnPoints, stage.EnemyComboInterval,
        Decimal(stage.EnemyComboMultiplier), stage.EnemyComboInterval * Panel::INTERVAL_DIFFERENCE,
        Decimal(stage.EnemyComboMultiplier * Panel::INTERVAL_DIFFERENCE), targeted);
}

}  // namespace

void TournamentInfoPanel::Init(const TournamentStageInfo& tournamentStageInfo) {
    SetTitle(TITLE_LOCALIZATION_KEY);
    if (scoringBody) scoringBody->SetText(ScoringText(tournamentStageInfo));
    if (scheduleBody)
        scheduleBody->SetText(LocalizationModel::GetFormattedString(SCHEDULE_BODY_LOCALIZATION_KEY,
                                                                    TournamentTexts::GetLocalizedTournamentDays()));
}
