// The battle's self-test of its target queries, run in a battle of a built-in stage: every
// check of a pass holds against the live board, and a host outside a battle starts nothing.

#include <gtest/gtest.h>

#include <optional>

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
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
    }
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    engine::Engine& Engine() { return run->engine; }

    /// A battle whose board is laid and whose first rows have come in.
    void StartBattle() {
        DeveloperBattle::Create({.stageId = "Area00Stage00", .seed = 3});
        for (int frames = 0, settled = 0; frames < 20000 && settled < 600; ++frames) {
            auto* battle = InstanceManager::GetInstance<CoreGameController>();
            if (battle && StageScript::Of(battle)) ++settled;
            Engine().Step();
        }
    }
    /// A host outside the board (it outlives the battle), started for `passes` passes.
    const CoreGameTestScript* StartChecks(int passes) {
        engine::GameObject* host = engine::GameObject::Create("BattleSelfTest");
        host->SetActive(false);
        auto* component = host->AddComponent<TestScriptComponent>();
        component->passes = passes;
        host->SetActive(true);
        return component->Script();
    }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    std::optional<testsupport::GameRun> run;  // made once the data folder is set
};

TEST_F(BattleSelfTest, EveryCheckOfTheTenPassesHoldsOnALiveBoard) {
    StartBattle();
    ASSERT_NE(InstanceManager::GetInstance<CoreGameController>(), nullptr);
    const CoreGameTestScript* script = StartChecks(10);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->Started());
    for (int i = 0; i < 20000 && !script->Finished(); ++i) Engine().Step();
    ASSERT_TRUE(script->Finished());
    EXPECT_EQ(script->Passed(), 90);
    EXPECT_EQ(script->Failed(), 0);
    for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Error)) ADD_FAILURE() << message.text;
    EXPECT_TRUE(log.Contains("GetBoardTarget Test: True"));
    EXPECT_TRUE(log.Contains("GetCrossEnemy Test: True:  Created Enemies: "));
}

TEST_F(BattleSelfTest, ABattleLeftBetweenPlacingAndAskingStopsTheChecksOnceAndUnfinished) {
    StartBattle();
    CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
    ASSERT_NE(battle, nullptr);
    const CoreGameTestScript* script = StartChecks(10);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->Started());
    // Into the first check: its swordsman is placed and it waits before the query.
    for (int i = 0; i < 4; ++i) Engine().Step();
    battle->ExitCoreGame();
    for (int i = 0; i < 3000 && !script->Stopped(); ++i) Engine().Step();
    ASSERT_TRUE(script->Stopped()) << "the checks go on after their board has gone";
    EXPECT_FALSE(script->Finished());
    const int checked = script->Passed() + script->Failed();
    for (int i = 0; i < 600; ++i) Engine().Step();
    EXPECT_EQ(script->Passed() + script->Failed(), checked) << "no check runs once stopped";
    int stops = 0;
    for (const engine::LogMessage& message : log.messages)
        stops += message.text == "[CoreGameTestScript] the battle ended: the self-test stops";
    EXPECT_EQ(stops, 1);
    for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Error)) ADD_FAILURE() << message.text;
}

TEST_F(BattleSelfTest, AHostOutsideABattleLogsAndStartsNothing) {
    Engine().Step();
    engine::GameObject* host = engine::GameObject::Create("BattleSelfTest");
    engine::Handle<engine::GameObject> handle = host->handle();
    const CoreGameTestScript* script = host->AddComponent<TestScriptComponent>()->Script();
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(script->Started());
    EXPECT_TRUE(log.Contains("No Core Game instace returning"));
    for (int i = 0; i < 60; ++i) Engine().Step();
    EXPECT_FALSE(log.Contains("Test: "));
}

}  // namespace
