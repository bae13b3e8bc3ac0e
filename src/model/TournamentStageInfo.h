#pragma once
// The design of one tier of one tournament, read from "Tournaments": its stage, the growth of
// its enemies, its scoring, its spawns and the rank bands of its leaderboard.

#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"

ZV_ENUM(TournamentType, int, Survival = 0, KillEnemy = 1, KillAllEnemies = 2)

/// The type the server or a document names ("KillEnemy"); an unknown word logs "Can't determine
/// the tournament type for <word> ..." and yields Survival.
TournamentType GetTournamentTypeFromServerString(std::string_view word);

/// A power-up or an enemy kind placed on `Count` cells after every `Interval`-th generated row.
struct TournamentSpawnInfo {
    std::string Id;
    int Interval = 1;
    int Count = 1;
};

/// One rank band: ranks MinRank..MaxRank (0-based, inclusive) gain `Points` tier points (a loss
/// below 0) and the rewards.
struct TournamentRewardInfo {
    int Points = 0;
    int MinRank = 0;
    int MaxRank = 0;
    std::vector<Item> Rewards;

    /// "+40" for a gain, "0" or "-20" otherwise.
    std::string PointsText() const;
};

struct TournamentStageInfo {
    std::string StageId;
    int BaseLevel = 1;
    std::string MainTheme;
    std::string CastleTheme;

    int TournamentIndex = 0;
    int TournamentTier = 0;  ///< from 0; shown + 1
    TournamentType Type = TournamentType::Survival;
    std::string EnemyId;  ///< the targeted enemy kind
    float TargetedEnemyMultiplier = 1;
    float EarlyDamageMult = 1, EarlyDestructMult = 1, EarlyHpMult = 1;
    int RowsForDamageIncrease = 1, RowsForDestructIncrease = 1, RowsForHpIncrease = 1;
    int MultChangeRow = 25;
    float LateDamageMult = 1, LateDestructMult = 1, LateHpMult = 1;
    int EnemyComboInterval = 1;
    float EnemyComboMultiplier = 1;
    float EnemyComboMultiplierCap = 1;
    int TurnScoreValue = 1;
    int BoardClearScoreValue = 1;
    int WaveMultInterval = 1;
    int ProgressiveChunksBreakdown = 1;
    int ProgressiveChunksInterval = 1;
    std::vector<Item> FirstTimeRewards;
    std::vector<TournamentSpawnInfo> PowerUpSpawns;
    std::vector<TournamentSpawnInfo> EnemySpawns;
    std::vector<TournamentRewardInfo> RewardInfoList;

    /// "iconTournamentSurvival", "enemyIcon" + EnemyId, or "iconTournamentEnemies".
    std::string IconId() const;

    /// The rows an enemy's growth counts: `rowsSpawned` - `startingRows` + 2, at least 1.
    static int GrowthRows(int rowsSpawned, int startingRows);
    /// (early + 1)^(min(MultChangeRow, rows) / rowsPerStep) x (late + 1)^(rows past it /
    /// rowsPerStep), integer divisions; a rowsPerStep of 0 grows nothing.
    float GrowthFactor(float earlyMult, float lateMult, int rowsPerStep, int rows) const;
    float DamageFactor(int rows) const { return GrowthFactor(EarlyDamageMult, LateDamageMult, RowsForDamageIncrease, rows); }
    float DestructFactor(int rows) const {
        return GrowthFactor(EarlyDestructMult, LateDestructMult, RowsForDestructIncrease, rows);
    }
    float HpFactor(int rows) const { return GrowthFactor(EarlyHpMult, LateHpMult, RowsForHpIncrease, rows); }
};
