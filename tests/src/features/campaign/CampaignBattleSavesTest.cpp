// What a campaign battle costs the game save, with the tutorials on: from the menu through the
// battle back to the menu, at most two writes (its start and its end with the rewards); a
// tutorial completed inside a battle goes with the battle's save, and one completed outside a
// battle, or in a battle that leaves without a save of its own, is on disk at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/model/tutorial/TutorialModel.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrameCap = 60000;

int GameSaveWrites() { return SaveModel::GetSaveFile(SaveCategory::ISavableGame)->saveCount; }

/// The status of `tutorial` in the game file as last written, -1 when it holds none.
int StatusOnDisk(TutorialID tutorial) {
    auto state = engine::Value::FromJson(SaveModel::GetSaveString(SaveCategory::ISavableGame));
    if (!state) return -1;
    const engine::Value* section = state.Value().AsDictionary().Find("TutorialModel");
    const engine::Value* status = section ? section->AsDictionary().Find(ZVTool::GetEnumString(tutorial)) : nullptr;
    const int64_t* number = status ? status->TryGet<int64_t>() : nullptr;
    return number ? int(*number) : -1;
}

bool InBattle() { return GameController::gameState() == GameState::CoreGame; }

class CampaignBattleSaves : public testing::Test {
protected:
    CampaignBattleSaves() { engine::DataFolder::SetPath(folder.Path()); }
    ~CampaignBattleSaves() override { engine::DataFolder::SetPath({}); }

    testsupport::LogCapture quiet;
    testsupport::TempFolder folder;
};

TEST_F(CampaignBattleSaves, ABattleFromTheMenuWritesTheGameSaveAtMostTwiceWithTheTutorialsItCompleted) {
    struct Battle {
        int writes = 0;
        std::vector<TutorialID> completedInside;
    };
    std::vector<Battle> battles;
    {
        testsupport::GameRun run(true, testsupport::GameRun::Tutorials::On);
        CampaignAutoplay::Create({.stages = 3});
        auto completions = TutorialModel::OfRun().TutorialCompleteDelegate.Subscribe([&](Tutorial& tutorial) {
            if (InBattle() && !battles.empty()) battles.back().completedInside.push_back(tutorial.ID());
        });
        testing::internal::CaptureStdout();
        bool inBattle = false;
        int writesBefore = 0;
        for (int frame = 0; frame < kFrameCap && !run.engine.IsQuitRequested(); ++frame) {
            if (!inBattle) writesBefore = GameSaveWrites();
            run.engine.Step();
            const bool battle = InBattle();
            if (battle && !inBattle) battles.emplace_back();
            if (!battle && inBattle) {
                // Back in the menu: what the battle changed, its tutorials among them, is on disk.
                battles.back().writes = GameSaveWrites() - writesBefore;
                for (TutorialID tutorial : battles.back().completedInside)
                    EXPECT_EQ(StatusOnDisk(tutorial), int(TutorialStatus::Completed))
                        << ZVTool::GetEnumString(tutorial) << " in battle " << battles.size();
            }
            inBattle = battle;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(run.engine.ExitCode(), 0) << out;
    }
    ASSERT_EQ(battles.size(), 4u) << "the opening tutorial's battle, then the three stages";
    size_t tutorialsInside = 0;
    for (size_t i = 0; i < battles.size(); ++i) {
        EXPECT_GE(battles[i].writes, 1) << "battle " << i << ": its end is saved";
        EXPECT_LE(battles[i].writes, 2) << "battle " << i;
        tutorialsInside += battles[i].completedInside.size();
    }
    EXPECT_GT(tutorialsInside, 0u) << "no tutorial completed inside a battle: the case is not played";
}

TEST_F(CampaignBattleSaves, ACompletionOutsideABattleIsOnDiskAtOnceOneInsideWhenTheBattleLeaves) {
    testsupport::GameRun run;
    // Saving comes on in the frame after the menu's first.
    ASSERT_TRUE(run.StepUntil([] { return GameController::gameState() == GameState::Menu && SaveModel::CanSave(); }, 600));
    TutorialModel& tutorials = TutorialModel::OfRun();

    tutorials.CompleteTutorial(TutorialID::HeroTraining, true);
    EXPECT_EQ(StatusOnDisk(TutorialID::HeroTraining), int(TutorialStatus::Completed)) << "outside a battle: at once";

    BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, fullbattle::FirstHeroes());
    ASSERT_TRUE(run.StepUntil(
        [] {
            if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
            return DeveloperBattle::AimerIsReady();
        },
        1200));
    const int writes = GameSaveWrites();
    tutorials.CompleteTutorial(TutorialID::HeroicModeUnlock, true);
    run.engine.RunFrames(10);
    EXPECT_EQ(GameSaveWrites(), writes) << "inside a battle it waits for the battle's save";
    EXPECT_NE(StatusOnDisk(TutorialID::HeroicModeUnlock), int(TutorialStatus::Completed));

    // A battle given up saves nothing of its own: the completion is saved as it leaves.
    CoreGameController::instance()->EndGame(ResultEnum::Retired);
    ASSERT_TRUE(run.StepUntil([] { return GameController::gameState() == GameState::Menu; }, 600));
    run.engine.Step();
    EXPECT_EQ(StatusOnDisk(TutorialID::HeroicModeUnlock), int(TutorialStatus::Completed));
    EXPECT_EQ(GameSaveWrites(), writes + 1);
}

}  // namespace
