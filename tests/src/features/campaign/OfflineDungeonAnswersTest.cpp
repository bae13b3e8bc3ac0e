// The dungeon calls answered without a server, as the game makes them: the tower auto-battle
// of a completed stage (its farm rewards times the battles, a time stone a battle) and the
// attempt reset paid with diamonds when the tokens fall short; and what they refuse.

#include <gtest/gtest.h>

#include "src/foundation/ZVConst.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/features/campaign/DungeonFixture.h"

namespace {

using std::chrono::minutes;

class OfflineDungeonAnswers : public dungeontest::DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        UnlockDungeons();
        PassDailyResetTo(AfterReset(0, minutes(60)));  // Monday: 3 attempts in DungeonWorld1
    }
    /// Runs an auto-battle of `battles` and the frames of its reply; whether it succeeded.
    bool AutoBattle(const DungeonStageInfo& stage, int battles, std::vector<Item>* granted = nullptr) {
        std::optional<bool> succeeded;
        BattleStarters::StartDungeonAutoBattleStage(
            stage, battles, [&](const ServerResponse& reply, const std::vector<Item>& items, const std::vector<Item>&) {
                succeeded = reply.IsSuccess();
                if (granted) *granted = items;
            });
        Frames(5);
        EXPECT_TRUE(succeeded.has_value()) << "the offline backend answers";
        return succeeded.value_or(false);
    }
    PlayerModel& Player() { return *PlayerModel::instance(); }
    /// The player holds exactly `count` time stones.
    void HoldTimeStones(int count) {
        const int held = Player().TimeStones();
        if (held < count) Player().AddTimeStones(count - held);
        if (held > count) Player().SpendTimeStones(held - count);
        ASSERT_EQ(Player().TimeStones(), count);
    }
    /// The player holds exactly `count` tower attempt tokens.
    void HoldAttemptTokens(int count) {
        const int held = Player().TowerAttemptTokens();
        if (held < count) Player().AddTowerAttemptTokens(count - held);
        if (held > count) Player().SpendTowerAttemptTokens(held - count);
        ASSERT_EQ(Player().TowerAttemptTokens(), count);
    }
};

TEST_F(OfflineDungeonAnswers, AnAutoBattleOfACompletedStageGrantsItsFarmRewardsForATimeStoneEach) {
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    HoldTimeStones(5);
    const int gold = Player().Gold();
    std::vector<Item> granted;
    ASSERT_TRUE(AutoBattle(Stage("DungeonWorld1", 0), 2, &granted));
    EXPECT_EQ(Player().Gold(), gold + 200);
    EXPECT_EQ(Player().TimeStones(), 3);
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_EQ(dungeons->GetStagesCompletedInDungeon("DungeonWorld1"), 1) << "a replay moves nothing";
}

TEST_F(OfflineDungeonAnswers, AnAutoBattleIsRefusedForAStageNotYetWonOrBeyondTheAttemptsOrTheStones) {
    HoldTimeStones(10);
    const int gold = Player().Gold();
    EXPECT_FALSE(AutoBattle(Stage("DungeonWorld1", 0), 1)) << "the stage was never won";
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    EXPECT_FALSE(AutoBattle(Stage("DungeonWorld1", 0), 3)) << "two attempts are left";
    HoldTimeStones(1);
    EXPECT_FALSE(AutoBattle(Stage("DungeonWorld1", 0), 2)) << "one time stone is left";
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    PassDailyResetTo(AfterReset(1, minutes(60)));  // Tuesday: DungeonWorld0 is closed
    EXPECT_FALSE(AutoBattle(Stage("DungeonWorld0", 0), 1)) << "the tower is closed today";
    EXPECT_EQ(Player().Gold(), gold) << "nothing was granted";
    EXPECT_EQ(Player().TimeStones(), 1);
}

TEST_F(OfflineDungeonAnswers, AResetIsPaidWithDiamondsWhenTheTokensFallShortAndRefusedWithoutResetsLeft) {
    const int cost = ServerVarsModel::DungeonAttemptResetCost;
    dungeons->AttemptResetsAvailable = 1;
    HoldAttemptTokens(cost - 1);
    Player().AddDiamonds(cost);
    const int diamonds = Player().Diamond();
    std::optional<bool> succeeded;
    // What the reset panel does with the reply: the transaction is applied.
    auto applied = [&](const ServerResponse& reply) {
        succeeded = reply.IsSuccess();
        if (reply.IsSuccess() && reply.Data())
            InventoryResponseHandler::instance()->Process(*reply.Data(), ZVConst::SERVER_TRANSACTION, false);
    };
    ServerAPI::Dungeon::ResetDungeonAttempts(true, applied);
    Frames(5);
    EXPECT_EQ(succeeded, false) << "the tokens do not cover the price";

    ServerAPI::Dungeon::ResetDungeonAttempts(false, applied);
    Frames(5);
    EXPECT_EQ(succeeded, true) << "with the diamonds as the backup";
    EXPECT_EQ(Player().Diamond(), diamonds - cost) << "the backup paid";
    EXPECT_EQ(Player().TowerAttemptTokens(), cost - 1);

    dungeons->AttemptResetsAvailable = 0;
    ServerAPI::Dungeon::ResetDungeonAttempts(false, applied);
    Frames(5);
    EXPECT_EQ(succeeded, false) << "no reset is left today";
    EXPECT_EQ(Player().Diamond(), diamonds - cost);
}

}  // namespace
