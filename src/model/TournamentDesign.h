#pragma once
// The tournaments' design tables, read from their four built-in documents: the stages by
// tournament index and tier ("Tournaments"), their rank bands ("TournamentLeaderboardRewards"),
// the tier point ranges ("TournamentTierPoints") and the bucket settings
// ("TournamentTierSettings"). Tiers count from 0 in document order. A document that is not a
// list reads as empty, with a logged error.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/TournamentStageInfo.h"

/// The tier-point range of one tier, drawn by the tier bar.
struct TournamentTierPointsInfo {
    int Tier = 0;
    int MinPoints = 0;
    int MaxPoints = 0;
};

/// One tier's leaderboard: its size and the 0-based ranks that continue a streak.
struct TournamentTierSettingsInfo {
    int Tier = 0;
    int BucketSize = 0;
    int MaxWinStreakRank = 0;   ///< ranks up to this one continue a winning streak
    int MinLoseStreakRank = 0;  ///< ranks from this one on continue a losing streak

    /// The top ranks that win (MaxWinStreakRank + 1) and the bottom ranks that lose.
    int TopStreakRanks() const { return MaxWinStreakRank + 1; }
    int BottomStreakRanks() const { return BucketSize - MinLoseStreakRank; }
};

class TournamentDesign {
public:
    static constexpr std::string_view TOURNAMENTS_INFODOC = "Tournaments";
    static constexpr std::string_view REWARDS_INFODOC = "TournamentLeaderboardRewards";
    static constexpr std::string_view TIER_POINTS_INFODOC = "TournamentTierPoints";
    static constexpr std::string_view TIER_SETTINGS_INFODOC = "TournamentTierSettings";

    /// The documents as parsed JSON; the bands are read before the stages, which carry them.
    void ParseRewards(const engine::Value& document);
    void ParseTournamentTierPoints(const engine::Value& document);
    void ParseTournamentTierSettings(const engine::Value& document);
    void ParseStages(const engine::Value& document);
    /// All four from the built-in documents.
    void LoadBuiltIn();

    /// Null (logged) for an index or tier without a record.
    const TournamentStageInfo* GetTournamentStageInfo(int index, int tier) const;
    /// Empty (logged) for an index or tier without bands.
    const std::vector<TournamentRewardInfo>& GetTournamentRewardInfoList(int index, int tier) const;
    const TournamentTierPointsInfo* GetTournamentTierPointsInfo(int tier) const;
    const TournamentTierSettingsInfo* GetTournamentTierSettingsInfo(int tier) const;
    /// Every stage record, by index then tier.
    const std::vector<std::vector<TournamentStageInfo>>& Stages() const { return stages_; }

private:
    std::vector<std::vector<TournamentStageInfo>> stages_;
    std::vector<std::vector<std::vector<TournamentRewardInfo>>> rewards_;
    std::vector<TournamentTierPointsInfo> tierPoints_;
    std::vector<TournamentTierSettingsInfo> tierSettings_;
};
