/*
 * Maps server words to tournament types and derives a stage's reward text, icon name and row-based
 * growth.
 */
#include "src/model/TournamentStageInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "src/foundation/ZVDebug.h"

TournamentType GetTournamentTypeFromServerString(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, TournamentType>, 3> kWords{{
        {"Survival", TournamentType::Survival},
        {"KillEnemy", TournamentType::KillEnemy},
        {"KillAllEnemies", TournamentType::KillAllEnemies},
    }};
    // The match is exact, case included; an unknown word is logged and played as Survival.
    for (const auto& [serverWord, type] : kWords)
        if (serverWord == word) return type;
    ZVDebug::LogError("Can't determine the tournament type for " + std::string(word) +
                      " as a matching client tournament type does not exist.");
    return TournamentType::Survival;
}

std::string TournamentRewardInfo::PointsText() const {
    return Points > 0 ? '+' + std::to_string(Points) : std::to_string(Points);
}

std::string TournamentStageInfo::IconId() const {
    switch (Type) {
        case TournamentType::KillEnemy: return "enemyIcon" + EnemyId;
        case TournamentType::KillAllEnemies: return "iconTournamentEnemies";
        default: return "iconTournamentSurvival";
    }
}

int TournamentStageInfo::GrowthRows(int rowsSpawned, int startingRows) {
    // With 8 starting rows, 20 spawned give 14; few spawned rows give no less than 1.
    return std::max(rowsSpawned - startingRows + 2, 1);
}

// Rows up to MultChangeRow grow by earlyMult, later ones by lateMult, in whole steps only. With
// MultChangeRow 10, 25 rows, 5 per step and multipliers 0.1 and 0.2: 1.1^2 * 1.2^3, about 2.09.
float TournamentStageInfo::GrowthFactor(float earlyMult, float lateMult, int rowsPerStep, int rows) const {
    // Also keeps the divisions below from dividing by zero.
    if (rowsPerStep <= 0) return 1;
    const int early = std::min(MultChangeRow, rows);
    const int late = std::max(rows - MultChangeRow, 0);
    return float(std::pow(double(earlyMult) + 1, early / rowsPerStep) * std::pow(double(lateMult) + 1, late / rowsPerStep));
}
