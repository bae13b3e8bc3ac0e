#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/model/ModelRequests.h"
#include "tests/support/LogCapture.h"

namespace {

// The models' calls as a program without the server layer answers them: each one fails at once,
// with the status of a call that found no connection, so no caller and no input blocker waits.
TEST(ModelRequests, WithoutTheServerLayerEveryCallFailsAtOnceAndSaysWhy) {
    const ModelRequests& serverLayer = ModelRequests::Get();
    ModelRequests::Install(nullptr);
    testsupport::LogCapture log;
    std::optional<int> rankUp;
    std::optional<int> team;
    ModelRequests::Get().rankUpHero("Hero1", 0, [&](const ServerResponse& reply) { rankUp = reply.StatusCode; });
    ModelRequests::Get().upgradeTeam({}, [&](const ServerResponse& reply) {
        team = reply.IsSuccess() ? 200 : reply.ErrorCode().errorVal;
    });
    ModelRequests::Get().diamondsSpent(5);
    ModelRequests::Install(&serverLayer);

    EXPECT_EQ(rankUp, 599);
    EXPECT_EQ(team, 599);
    EXPECT_TRUE(log.Contains("[ModelRequests] No server layer in this program for RankUpHero"));
    EXPECT_TRUE(log.Contains("[ModelRequests] No server layer in this program for UpgradeTeam"));
}

// The game's server layer installs its endpoints when it is linked in: the models' calls do not
// take the failing route.
TEST(ModelRequests, TheGameSendsTheModelsCallsThroughTheServerLayer) {
    const ModelRequests& serverLayer = ModelRequests::Get();
    ModelRequests::Install(nullptr);
    const ModelRequests& fallback = ModelRequests::Get();
    ModelRequests::Install(&serverLayer);
    EXPECT_NE(&serverLayer, &fallback);
    EXPECT_NE(ModelRequests::Get().rankUpHero, fallback.rankUpHero);
}

}  // namespace
