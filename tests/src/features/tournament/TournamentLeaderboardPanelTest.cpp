// What the leaderboard panel predicts of a finished tournament: the streak the player's rank
// leads to, and the tier points line with the band's gain times that streak.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"

namespace {

class TournamentPreview : public testing::Test {
protected:
    TournamentPreview() {
        TournamentDesign design;
        // Tier 0: ranks 1 to 3 continue a winning streak, ranks from 26 a losing one.
        auto settings = engine::Value::FromJson(R"([{"BucketSize": 30, "MaxWinStreakRank": 3, "MinLoseStreakRank": 26}])");
        design.ParseTournamentTierSettings(settings.Value());
        TournamentModel::instance()->SetDesign(std::move(design));
        ServerVarsModel::TournamentMaxStreak = 5;
    }
    ~TournamentPreview() override { InstanceManager::Reset(); }
    engine::Engine engine;
};

TEST_F(TournamentPreview, TheRankContinuesBreaksOrTurnsTheStreakWithinItsClamp) {
    struct Case {
        int streak, rank, expected;
    };
    for (const Case& c : {Case{-2, 0, 1}, Case{4, 2, 5}, Case{5, 0, 5}, Case{3, 10, 0}, Case{2, 25, -1},
                          Case{-5, 29, -5}, Case{3, -1, 3}}) {
        SCOPED_TRACE(testing::Message() << "streak " << c.streak << ", rank " << c.rank);
        EXPECT_EQ(TournamentLeaderboardPanel::PredictedStreak(c.streak, c.rank, 0), c.expected);
    }
    EXPECT_EQ(TournamentLeaderboardPanel::PredictedStreak(7, 0, 9), 5) << "a tier without settings only clamps";
}

TEST_F(TournamentPreview, ThePointsLineShowsTheGainTimesTheStreakAndNeverATotalBelowZero) {
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(false, 120, 40, 3), "<sprite=22>120") << "before the end: the points";
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 120, 40, 1), "<sprite=22>160 (120 + 40)");
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 120, 40, 3), "<sprite=22>240 (120 + 120)");
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 30, -20, -2), "<sprite=22>0 (30 - 40)")
        << "the total stops at 0, the loss is shown whole";
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 30, 0, 4), "<sprite=22>30 (30 + 0)");
}

}  // namespace
