#pragma once
// Test helper: a running game in a fresh data folder waiting in the menus with nothing open,
// for the menu tutorials' tests: frames until a condition, the run's tutorial registry, and
// the first campaign stage's team selection opened as its map row opens it.

#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/TeamModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace menututorials {

class MenuTutorialTest : public testing::Test {
protected:
    static constexpr int kFrameCap = 2000;

    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        ASSERT_TRUE(StepUntil([] { return GameController::gameState() == GameState::Menu; }));
        // The tutorials start from here on: the opening, which starts as the game loads, has
        // missed its moment, so the menus stay open for the lessons under test.
        Registry().SetStartsTutorials(true);
        Registry().InitAllTutorials();
        run->engine.RunFrames(30);
        CloseAll();
    }
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    template <typename Condition>
    bool StepUntil(Condition condition) {
        return run->StepUntil(condition, kFrameCap);
    }
    /// Closes every open panel but the team selection, or every one.
    void CloseAll(bool keepTeamSelection = false) {
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (!keepTeamSelection || !dynamic_cast<TeamSelectPanel*>(panel)) panel->DestroyPanel();
        run->engine.RunFrames(10);
    }
    TutorialModel& Registry() { return TutorialModel::OfRun(); }
    TutorialStatus StatusOf(TutorialID id) { return Registry().GetTutorial(id)->Status; }
    TeamSelectPanel* OpenFirstStage() {
        const CampaignStageInfo* stage = MainCampaignModel::instance()->GetStageInfo(0, 0, 0);
        TeamSelectPanel* panel = TeamSelectPanel::CreateCampaignPanel(
            TeamModel::instance()->GetOrCreateTeam("Default"), HeroModel::instance()->GetAllUnlockedHeroes(), *stage,
            stage->StageData, [](Team&) {});
        run->engine.RunFrames(15);
        return panel;
    }
    /// Frames until the hand points at what `find` answers.
    bool HandAt(engine::Clickable* (*find)()) {
        return StepUntil([find] { return find() && TutorialHandView::ShownTarget() == &find()->gameObject(); });
    }

    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
};

}  // namespace menututorials
