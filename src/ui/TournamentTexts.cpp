/*
 * Builds display strings by composing localization keys from model values and filling the texts
 * found under them. No state is kept here: each call reads the live models, so a string already
 * handed out does not follow a later stage or setting. The current stage's name goes through the
 * same function as any other stage's, and a missing model or record ends in an empty string.
 */
#include "src/ui/TournamentTexts.h"

#include "src/app/LocalizationModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"

namespace TournamentTexts {

std::string GetLocalizedTournamentName(const TournamentStageInfo& stage) {
    const std::string title = LocalizationModel::GetLocalizedString("TOURNAMENT_TYPE_TITLE_" + ZVTool::GetEnumString(stage.Type));
    // Only a KillEnemy title passes through Format; the others are returned exactly as looked up.
    if (stage.Type != TournamentType::KillEnemy) return title;
    return ZVTool::Format(title, LocalizationModel::GetLocalizedString("ENEMY_NAME_" + stage.EnemyId));
}

std::string GetLocalizedCurrentTournamentName() {
    const TournamentModel* tournaments = TournamentModel::instance();
    const TournamentStageInfo* stage = tournaments ? tournaments->CurrentStageInfo() : nullptr;
    if (!stage) {
        ZVDebug::LogError(
            "Can't determine the localized name of the current tournament as there is no tournament currently available.");
        return {};
    }
    return GetLocalizedTournamentName(*stage);
}

std::string GetLocalizedStreakLabel(int tier, bool isWinStreak) {
    TournamentModel* tournaments = TournamentModel::instance();
    const TournamentTierSettingsInfo* settings =
        tournaments ? tournaments->Design().GetTournamentTierSettingsInfo(tier) : nullptr;
    // A missing model and a tier without settings end alike here, and neither is logged, unlike
    // the name lookup above.
    if (!settings) return {};
    return isWinStreak ? ZVTool::Format(LocalizationModel::GetLocalizedString("TOP_N_STREAK"), settings->TopStreakRanks())
                       : ZVTool::Format(LocalizationModel::GetLocalizedString("BOTTOM_N_STREAK"),
                                        settings->BottomStreakRanks());
}

std::string GetLocalizedTournamentDays() {
    std::string days;
    for (int day : ServerVarsModel::TournamentWeekDays) {
        // The separator goes in front of an entry once there is text before it, so days 1 and 3
        // give the two names with one ", " between them, and an empty list gives an empty string.
        if (!days.empty()) days += ", ";
        days += LocalizationModel::GetLocalizedString("Day_" + std::to_string(day));
    }
    return days;
}

}  // namespace TournamentTexts
