// The battle's self-test of its target queries, run in a battle of a built-in stage: every
// check of a pass holds against the live board, and a host outside a battle starts nothing.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/BattleSelfTest.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

class BattleSelfTest : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }
    testsupport::TempFolder folder;
};

TEST_F(BattleSelfTest, EveryCheckOfTheTenPassesHoldsOnALiveBoard) {
    testsupport::LogCapture log;
    testsupport::GameRun run;
    DeveloperBattle::Create({.stageId = "Area00Stage00", .seed = 3});
    // The board is laid and its first rows have come in.
    int frames = 0;
    for (int settled = 0; frames < 20000 && settled < 600; ++frames) {
        auto* battle = InstanceManager::GetInstance<CoreGameController>();
        if (battle && StageScript::Of(battle)) ++settled;
        run.engine.Step();
    }
    ASSERT_NE(InstanceManager::GetInstance<CoreGameController>(), nullptr);

    engine::GameObject* host = engine::GameObject::Create("BattleSelfTest");
    host->SetActive(false);
    auto* component = host->AddComponent<TestScriptComponent>();
    component->passes = 10;
    host->SetActive(true);
    const CoreGameTestScript* script = component->Script();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->Started());
    for (int i = 0; i < 20000 && !script->Finished(); ++i) run.engine.Step();
    ASSERT_TRUE(script->Finished());
    EXPECT_EQ(script->Passed(), 90);
    EXPECT_EQ(script->Failed(), 0);
    for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Error)) ADD_FAILURE() << message.text;
    EXPECT_TRUE(log.Contains("GetBoardTarget Test: True"));
    EXPECT_TRUE(log.Contains("GetCrossEnemy Test: True:  Created Enemies: "));
}

TEST_F(BattleSelfTest, AHostOutsideABattleLogsAndStartsNothing) {
    testsupport::LogCapture log;
    testsupport::GameRun run;
    run.engine.Step();
    engine::GameObject* host = engine::GameObject::Create("BattleSelfTest");
    engine::Handle<engine::GameObject> handle = host->handle();
    const CoreGameTestScript* script = host->AddComponent<TestScriptComponent>()->Script();
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(script->Started());
    EXPECT_TRUE(log.Contains("No Core Game instace returning"));
    for (int i = 0; i < 60; ++i) run.engine.Step();
    EXPECT_FALSE(log.Contains("Test: "));
}

}  // namespace
