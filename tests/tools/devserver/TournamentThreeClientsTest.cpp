// Three players in one tournament of the developer server: each registers with a tournament
// battle played by the seeded autoplay, their scores reach every player's leaderboard in rank
// order, the server's clock moves the tournament to finalizing and finalized, and each claims
// the reward of its rank band once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/foundation/ZVText.h"
#include "engine/ui/Clickable.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "src/ui/TournamentTexts.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/devserver/GameClient.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::TournamentService;

/// One player's run, with the tournament's calls.
class Player : public testsupport::GameClient {
public:
    using GameClient::GameClient;

    TournamentModel& Tournaments() { return *TournamentModel::instance(); }
    TournamentData* Current() { return Tournaments().CurrentTournamentData(); }

    /// Opens the tournaments: the first run reaches the unlock level by a level-up (which asks
    /// the server at once); a later run, already past it, is told so and asks the server.
    void EnterTournaments() {
        PlayerModel* player = PlayerModel::instance();
        ServerVarsModel::TournamentUnlockLevel = 2;
        if (player->Level() < 2) {
            player->AddXP(player->GetCurrentRequiredXP());
            ASSERT_GE(player->Level(), 2);
        } else {
            Tournaments().AreTournamentsUnlocked = true;
            Tournaments().FetchTournamentInfo(false);
        }
        ASSERT_TRUE(StepUntil([&] { return Current() != nullptr; })) << "the unlock asks for the tournament";
    }
    /// Asks for the tournament with its leaderboard and waits for the answer.
    void Fetch() {
        bool answered = false;
        Tournaments().FetchTournamentInfo(true, [&] { answered = true; });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
    }
    /// A tournament battle of the current stage, shot by the autoplay, to its end and back in
    /// the menu; the player's best score after it.
    int PlayBattle() {
        const TournamentStageInfo* stage = Tournaments().CurrentStageInfo();
        EXPECT_NE(stage, nullptr);
        if (!stage) return -1;
        std::vector<Team::HeroPtr> heroes;
        for (HeroData* hero : HeroModel::instance()->GetAllUnlockedHeroes())
            if (heroes.size() < 3) heroes.push_back(HeroModel::instance()->GetSharedHeroData(hero->id()));
        TeamModel::TeamPtr team = TeamModel::instance()->GetOrCreateTeam("tournament", &heroes);
        engine::GameObject::Create("AutoplayShooter")->AddComponent<AutoplayShooter>();
        BattleStarters::StartTournament(*GameController::instance(), *stage, *team);
        EXPECT_TRUE(StepUntil([] { return GameController::gameState() == GameState::CoreGame; }, 600));
        EXPECT_TRUE(LeaveTheBattle()) << "the battle ends, its score is sent and its panels lead back to the menu";
        return Tournaments().GetCurrentPlayerScore(PlayerId());
    }
    /// The leaderboard as (player id, score), in rank order.
    std::vector<std::pair<std::string, int>> Board() {
        std::vector<std::pair<std::string, int>> rows;
        if (Current())
            for (const TournamentLeaderboardEntryData* row : Current()->Leaderboard())
                rows.emplace_back(row->PlayerId, row->PlayerScore);
        return rows;
    }
    /// The outcome of a claim; none for a failed reply.
    std::optional<TournamentClaimResult> Claim() {
        bool answered = false;
        std::optional<TournamentClaimResult> outcome;
        EXPECT_TRUE(Tournaments().ClaimRewards([&](const std::optional<TournamentClaimResult>& result) {
            outcome = result;
            answered = true;
        }));
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return outcome;
    }
    /// The leaderboard panel, open and shown; a screenshot of it is saved as `picture`.
    TournamentLeaderboardPanel* OpenBoard(const std::string& picture) {
        TournamentLeaderboardPanel* panel = TournamentPanels::CreateTournamentLeaderboardPanel();
        EXPECT_NE(panel, nullptr);
        StepUntil([] { return false; }, 40);  // its opening animation
        EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath(picture)));
        return panel;
    }
    static std::string TextOf(const engine::Handle<ZVText>& text) { return text ? text->cachedText.value_or("") : ""; }
    static bool Shown(const engine::Handle<engine::Clickable>& button) {
        return button && button->gameObject().ActiveInHierarchy();
    }

    /// The server's answer to a claim sent past the model: its error value, or 200.
    int ClaimAgainOnTheWire() {
        std::optional<int> error;
        TournamentRequests::Get().claimRewards([&](const ServerResponse& reply) { error = reply.ErrorCode().errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        return error.value_or(-1);
    }
};

class ThreeTournamentPlayers : public testing::Test {
protected:
    ThreeTournamentPlayers()
        : server(data.With({.clock = [this] { return std::chrono::system_clock::now() + std::chrono::minutes(shiftMinutes.load()); }})) {
        std::string problem;
        started = server.Start(problem);
        EXPECT_TRUE(started) << problem;
    }

    std::atomic<int> shiftMinutes{0};
    testsupport::ServerFolder data;
    devserver::DevServer server;
    bool started = false;
    testsupport::TempFolder folders[3];
};

TEST_F(ThreeTournamentPlayers, PlayTheirBattlesSeeOneBoardInRankOrderAndEachClaimsItsBandOnce) {
    ASSERT_TRUE(started);
    std::map<std::string, int> scores;  // player id -> best score
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Player player(folders[i], server.Root());
        player.EnterTournaments();
        ASSERT_NE(player.Current(), nullptr);
        EXPECT_EQ(player.Current()->State(), TournamentState::NotRegistered) << "not in the tournament before a battle";
        EXPECT_TRUE(TournamentModel::CanPlayAttempt()) << "the first attempt is free";
        if (i == 0) {
            TeamSelectPanel* team = TournamentPanels::CreateTournamentStagePanel(*player.Tournaments().CurrentStageInfo());
            ASSERT_NE(team, nullptr);
            player.StepUntil([] { return false; }, 40);
            EXPECT_TRUE(player.Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-team-selection.png")));
            ASSERT_TRUE(team->signText);
            EXPECT_EQ(team->signText->cachedText, TournamentTexts::GetLocalizedCurrentTournamentName())
                << "the sign names the tournament";
            EXPECT_FALSE(TournamentTexts::GetLocalizedCurrentTournamentName().empty());
            ASSERT_TRUE(team->rewardsListGo);
            const std::vector<TournamentRewardListItem*> bands =
                team->rewardsListGo->GetComponentsInChildren<TournamentRewardListItem>(true);
            EXPECT_EQ(bands.size(), player.Tournaments().CurrentStageInfo()->RewardInfoList.size())
                << "the team selection lists the rank bands";
            team->DestroyPanel();
            player.StepUntil([] { return false; }, 5);
        }
        const int score = player.PlayBattle();
        EXPECT_GT(score, 0);
        ids.push_back(player.PlayerId());
        scores[player.PlayerId()] = score;
        ASSERT_NE(player.Current(), nullptr);
        // The round waits for three players; the third one's score starts it.
        EXPECT_EQ(player.Current()->State(), i < 2 ? TournamentState::Waiting : TournamentState::Ongoing);
        EXPECT_EQ(player.Current()->AttemptsRemaining, 0) << "the battle spent the free attempt";
        EXPECT_FALSE(TournamentModel::CanPlayAttempt());
    }
    std::vector<std::pair<std::string, int>> ranked(scores.begin(), scores.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Player player(folders[i], server.Root());
        player.EnterTournaments();
        player.Fetch();
        ASSERT_EQ(player.Current()->State(), TournamentState::Ongoing);
        const auto board = player.Board();
        ASSERT_EQ(board.size(), 3u) << "every rival's score reaches the board";
        for (size_t row = 0; row < board.size(); ++row) {
            EXPECT_EQ(board[row].second, scores[board[row].first]) << "row " << row;
            if (row > 0) {
                EXPECT_GE(board[row - 1].second, board[row].second) << "rank order";
            }
        }
        if (i > 0) continue;
        TournamentLeaderboardPanel* panel = player.OpenBoard("tournament-leaderboard-ongoing.png");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(player.Tournaments().GetLeaderboardOnPoll()) << "the open panel polls the board";
        EXPECT_EQ(panel->CurrentTab(), TournamentLeaderboardPanel::LEADERBOARD_TAB);
        ASSERT_EQ(panel->Rows().size(), 3u);
        for (size_t row = 0; row < 3; ++row) {
            EXPECT_TRUE(panel->Rows()[row]->gameObject().ActiveInHierarchy());
            EXPECT_EQ(Player::TextOf(panel->Rows()[row]->scoreText), std::to_string(board[row].second));
        }
        EXPECT_TRUE(Player::Shown(panel->battleButton));
        EXPECT_FALSE(Player::Shown(panel->claimButton));
        EXPECT_EQ(Player::TextOf(panel->battleButtonText), "<sprite=0>5") << "no free attempt: one costs 5 diamonds";
        panel->DestroyPanel();
        player.StepUntil([] { return false; }, 5);
        EXPECT_FALSE(player.Tournaments().GetLeaderboardOnPoll()) << "closing it stops polling the board";
    }

    shiftMinutes = 8 * 60 + 1;  // past the end: the grace period of the server runs
    {
        Player player(folders[0], server.Root());
        player.EnterTournaments();
        player.Fetch();
        ASSERT_EQ(player.Current()->State(), TournamentState::Finalizing);
        EXPECT_FALSE(player.Tournaments().ClaimRewards({})) << "nothing is claimed before the tournament is final";
    }

    shiftMinutes = 8 * 60 + 16;  // past the grace period too
    // The first of the index's bands of tier 0: rank 1 pays 30 diamonds and 60 points, ranks 2
    // and 3 pay 20 diamonds and 40 points; every rank of the three is in the top streak ranks.
    const std::map<int, std::pair<int, int>> band{{0, {30, 60}}, {1, {20, 40}}, {2, {20, 40}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Player player(folders[i], server.Root());
        player.EnterTournaments();
        player.Fetch();
        ASSERT_EQ(player.Current()->State(), TournamentState::Finalized);
        const int rank = player.Current()->GetRank(player.PlayerId());
        ASSERT_GE(rank, 0);
        if (i == 0) {
            TournamentLeaderboardPanel* panel = player.OpenBoard("tournament-leaderboard-finalized.png");
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(Player::Shown(panel->battleButton));
            EXPECT_TRUE(Player::Shown(panel->claimButton)) << "a finished tournament offers its rewards";
            const int gain = band.at(rank).second;
            EXPECT_EQ(Player::TextOf(panel->pointsText), "<sprite=22>" + std::to_string(gain) + " (0 + " + std::to_string(gain) + ")");
            panel->DestroyPanel();
            player.StepUntil([] { return false; }, 5);
        }
        const int diamonds = PlayerModel::instance()->Diamond();
        const std::optional<TournamentClaimResult> result = player.Claim();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->rank, rank);
        EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds + band.at(rank).first);
        EXPECT_EQ(result->prevPoints, 0);
        EXPECT_EQ(result->points, band.at(rank).second);
        EXPECT_EQ(result->streak, 1);
        EXPECT_EQ(result->multiplier, 1);
        EXPECT_EQ(result->basePoints, band.at(rank).second);
        EXPECT_EQ(player.Tournaments().Points, band.at(rank).second);
        ASSERT_NE(player.Current(), nullptr);
        EXPECT_EQ(player.Current()->State(), TournamentState::NotRegistered) << "the next tournament is offered";
        EXPECT_FALSE(player.Tournaments().ClaimRewards({})) << "the model claims once";
        EXPECT_EQ(player.ClaimAgainOnTheWire(), TournamentService::kAlreadyClaimed) << "and the server pays once";
        EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds + band.at(rank).first);
    }
}

}  // namespace
