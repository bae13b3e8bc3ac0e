#include <gtest/gtest.h>

#include "src/features/campaign/DungeonStageInfo.h"
#include "src/net/ServerAPI.h"
#include "tests/support/LogCapture.h"

namespace {

struct EndpointCase {
    std::function<void()> call;
    std::string expected;  // the method, the path and the body the endpoint builds
};

TEST(ServerAPI, EndpointsBuildTheirPathsAndBodiesAndQueueNothingWithoutATransport) {
    std::vector<EndpointCase> cases = {
        {[] { ServerAPI::RankUpHero("hero7", 40, nullptr); }, "POST /heroes/rank_up/hero7 to Api"},
        {[] { ServerAPI::UpgradeHeroSkill("hero7", "sk2", 0, nullptr); }, "POST /heroes/hero7/sk2/level_up_skill"},
        {[] { ServerAPI::CraftRune("RuneOfFire", 15, nullptr); }, "POST /rune/craft/RuneOfFire"},
        {[] { ServerAPI::Energy::EnergyBoost::BuyEnergy(nullptr, true); },
         "body {\"hard_currency_backup\":false,\"from_ad\":false}"},
        {[] { ServerAPI::CoreGame::StartAutoBattleStage(1, 0, 4, 3, nullptr); },
         "body {\"area_number\":1,\"difficulty\":0,\"stage_number\":4,\"num_battles\":3}"},
        {[] { ServerAPI::GetAllRunes(nullptr); }, "GET /rune to Api"},
        {[] {
             DungeonStageInfo stage;
             stage.DungeonId = "Dungeon2";
             stage.StageIndex = 5;
             ServerAPI::Dungeon::StartDungeonAutoBattleStage("3", stage, 2, nullptr);
         },
         "POST /dungeon/auto_battle to Api not sent: no request transport in this build; body "
         "{\"dungeon_day\":\"3\",\"world_id\":\"Dungeon2\",\"stage_number\":5,\"num_battles\":2}"},
        {[] { ServerAPI::GeneralizedEvents::StartAutoBattleStage("Holiday1", 1, "Chapter2", 6, "EV_1_6", 4, nullptr); },
         "POST /generalized_event/auto_battle to Api not sent: no request transport in this build; body "
         "{\"event_id\":\"Holiday1\",\"chapter_id\":\"Chapter2\",\"chapter_number\":1,\"stage_number\":6,"
         "\"stage_id\":\"EV_1_6\",\"num_battles\":4}"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture capture;
        c.call();
        EXPECT_TRUE(capture.Contains(c.expected)) << c.expected;
        EXPECT_EQ(ServerAPI::GetQueueCount(), 0u);
    }
}

}  // namespace
