// A run of the game on the developer server holds what the server holds once a call is
// answered (the reply's transaction and the sections the server sends together never grant a
// thing twice), and opens what the level its start's sync brings opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "src/battle/controller/BattleStarters.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/rules/PlayerState.h"
#include "tests/src/rules/RulebookCases.h"
#include "tests/tools/devserver/GameClient.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

/// A server whose new accounts start with `newPlayer` ("sync_data" sections) over the starting
/// state, and a run of the game on it, on a data folder of its own.
class ClientOnServer : public testing::Test {
protected:
    void Play(const char* newPlayer) {
        devserver::Options options = data_.With();
        options.newPlayer = rulecases::Parsed(newPlayer);
        server_.emplace(options);
        std::string problem;
        ASSERT_TRUE(server_->Start(problem)) << problem;
        client_.emplace(folder_, "http://127.0.0.1:" + std::to_string(server_->Port()));
    }

    testsupport::ServerFolder data_;
    testsupport::TempFolder folder_;
    std::optional<devserver::DevServer> server_;
    std::optional<testsupport::GameClient> client_;
};

// The first stage's first win (16 xp) takes a new player 4 xp short of level 2 past it: its
// level-up rewards and the win's gold are the client's once each, as the server's.
TEST_F(ClientOnServer, AWinThatLevelsThePlayerUpLeavesTheClientHoldingWhatTheServerHolds) {
    Play(R"({"player": {"experience": 21, "energy": 30}})");
    ASSERT_TRUE(client_) << "the server started";
    testsupport::GameClient& client = *client_;
    PlayerModel& purse = *PlayerModel::instance();
    ASSERT_TRUE(client.StepUntil([&] { return purse.XP() == 21; })) << "the server's start";

    engine::GameObject::Create("AutoplayShooter")->AddComponent<AutoplayShooter>();
    BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, DeveloperBattle::FirstHeroes("Default"));
    ASSERT_TRUE(client.StepUntil([] { return GameController::gameState() == GameState::CoreGame; }, 600));
    ASSERT_TRUE(client.LeaveTheBattle());
    ASSERT_TRUE(MainCampaignModel::instance()->GetStageData(0, 0, 0)->StageCompleted) << "the autoplay wins it";
    client.StepUntil([] { return false; }, 30);  // the last replies land

    const PlayerState held(*server_->StateOf(client.Code()));
    EXPECT_EQ(held.PlayerLevel(), 2) << "the win levels the player up";
    EXPECT_EQ(purse.Level(), held.PlayerLevel());
    EXPECT_EQ(purse.XP(), held.PlayerCount("experience"));
    EXPECT_EQ(purse.Gold(), held.Balance("soft_currency")) << "the win's and the level's gold, once";
    EXPECT_EQ(purse.Energy(), held.PlayerCount("energy"));
}

// A level the start's sync brings opens the daily objectives and the login calendar, as a
// level-up would: a player whose state on the server is past their levels finds them at once.
TEST_F(ClientOnServer, TheDailyObjectivesAndTheCalendarOpenAtTheLevelTheStartsSyncBrings) {
    Play(R"({"player": {"level": 8}})");
    ASSERT_TRUE(client_) << "the server started";
    testsupport::GameClient& client = *client_;
    ASSERT_TRUE(client.StepUntil([] { return PlayerModel::instance()->Level() == 8; })) << "the server's level";
    const auto dailyListed = [] {
        const auto& listed = Objectives::ObjectiveModel::instance()->AllObjectiveData();
        return std::any_of(listed.begin(), listed.end(), [](const auto& objective) { return objective->IsDaily(); });
    };
    EXPECT_TRUE(client.StepUntil(dailyListed, 600));
    EXPECT_TRUE(client.StepUntil([] { return engine::World::Current().FindObjectOfType<DailyLoginPanelScript>() != nullptr; }, 600))
        << "and the login calendar opens, as at the level-up that unlocks it";
}

// A chain link's claim on the server: the reply's sync rebuilds the list without the link before
// the claim's own handling runs, which still grants what the server granted.
TEST_F(ClientOnServer, AChainLinksClaimGrantsTheGameWhatTheServerGranted) {
    Play(R"({"player": {"level": 5, "quest_points": 100}})");
    ASSERT_TRUE(client_) << "the server started";
    testsupport::GameClient& client = *client_;
    Objectives::ObjectiveModel& objectives = *Objectives::ObjectiveModel::instance();
    ASSERT_TRUE(client.StepUntil([&] {
        Objectives::ObjectiveData* link = objectives.GetObjective("QuestPoints_Unlock");
        return link && link->CanClaim();
    }, 600)) << "the server's quest points make the first link claimable";
    std::optional<std::vector<Item>> granted;
    objectives.ClaimObjective(*objectives.GetObjective("QuestPoints_Unlock"),
                              [&](const std::vector<Item>& rewards, const std::vector<Item>&) { granted = rewards; });
    ASSERT_TRUE(client.StepUntil([&] { return granted.has_value(); }));
    EXPECT_FALSE(granted->empty()) << "the claim was granted";
    client.StepUntil([] { return false; }, 30);
    const PlayerState held(*server_->StateOf(client.Code()));
    EXPECT_EQ(held.Balance("hard_currency"), 20);
    EXPECT_EQ(PlayerModel::instance()->Diamond(), held.Balance("hard_currency"));
    EXPECT_EQ(PlayerModel::instance()->Gold(), held.Balance("soft_currency"));
    EXPECT_EQ(objectives.GetObjective("QuestPoints_Unlock"), nullptr) << "the link left the list for the next";
}

}  // namespace
