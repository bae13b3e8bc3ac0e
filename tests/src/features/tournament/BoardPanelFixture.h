#pragma once
// A board panel's test set-up: a tournament under way, fed by stubbed server replies, in which
// the player ("me") holds a rank.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/ZVTime.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "tests/src/features/tournament/SilentTournamentServer.h"

namespace tournamenttest {

/// The board's panel with a tournament under way in which the player ("me") holds a rank.
class BoardPanel : public paneltest::InTheMenus {
protected:
    void SetUp() override {
        InTheMenus::SetUp();
        TournamentRequests::Install(&kSilentServer);
        TournamentModel& model = *TournamentModel::instance();
        model.AreTournamentsUnlocked = true;
        Board({{"a", 90}, {"b", 80}, {"c", 70}, {"me", 60}, {"d", 50}});  // the first reply makes the tournament
        Board({{"a", 90}, {"b", 80}, {"c", 70}, {"me", 60}, {"d", 50}});
    }
    void TearDown() override { TournamentRequests::Install(nullptr); }
    /// A board reply; each is newer than the last, as the server's update time only moves on.
    void Board(const std::vector<std::pair<std::string, int>>& rows) {
        ++replies;
        const std::string start = ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTime() - std::chrono::minutes(60));
        std::string board;
        for (const auto& [id, score] : rows)
            board += (board.empty() ? "" : ", ") + ("\"" + id + "\": {\"username\": \"" + id + "\", \"score\": " + std::to_string(score) + "}");
        const std::string text = R"({"tournament": {"status": ")" + status + R"(", "start_time": ")" + start +
                                 R"(", "tournament_points": 0, "win_lose_streak": )" + std::to_string(streak) + R"(, "tournament_date": "d", "tier": 0,
            "attempts": {"attempts_remaining": )" + std::to_string(attempts) + R"(, "ads_remaining": )" + std::to_string(ads) +
                                 R"(}, "leaderboard_last_update_time": ")" +
                                 ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTime() + std::chrono::seconds(replies)) + R"(", "leaderboard": {)" + board + "}}}";
        auto parsed = engine::Value::FromJson(text);
        ASSERT_TRUE(parsed) << text;
        TournamentModel::instance()->ParseAndUpdateTournamentData(*parsed.Value().TryGet<engine::Dictionary>());
    }
    int replies = 0;
    // What the next reply says of the tournament and the player.
    std::string status = "ongoing";
    int streak = 0;  ///< a win (positive) or loss streak
    int attempts = 1, ads = 0;
};

}  // namespace tournamenttest
