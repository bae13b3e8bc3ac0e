// Between two stages the campaign autoplay collects what a player collects: an objective the
// first stage completes is claimed through the objectives panel's collect, its reward arrives,
// and the road goes on to the next stage; a hero whose shards and gold suffice gets its star
// through its information panel before the stage.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/devtools/AutoplayUpkeep.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/features/events/objectives/ObjectivesPanel.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

/// Far more than the menu's road and two first-area battles take.
constexpr int kFrameCap = 120000;
constexpr int kDiamonds = 7;

/// A fresh game's autoplay of `stages`: `loaded` runs once the save is loaded, `frame` after
/// every frame, `end` before the run goes; the exit code, with what it printed on failure.
struct AutoplayRun {
    int stages = 1;
    std::function<void()> loaded, frame, end;
    int exitCode = -1;
    std::string out;

    void Play() {
        testsupport::TempFolder folder;
        engine::DataFolder::SetPath(folder.Path());
        {
            testsupport::GameRun run;
            engine::Subscription subscription;
            if (GameController* spine = GameController::instance())
                subscription = spine->SaveLoadedDelegate.Subscribe([this] { loaded(); });
            CampaignAutoplay::Create({.stages = stages});
            testing::internal::CaptureStdout();
            for (int step = 0; step < kFrameCap && !run.engine.IsQuitRequested(); ++step) {
                run.engine.Step();
                frame();
            }
            end();
            out = testing::internal::GetCapturedStdout();
            exitCode = run.engine.ExitCode();
        }
        engine::DataFolder::SetPath({});
    }
};

template <class T>
bool PanelOpen() {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return false;
    for (PanelScript* panel : panels->GetAllPanels(true))
        if (dynamic_cast<T*>(panel)) return true;
    return false;
}

TEST(AutoplayUpkeep, AnObjectiveTheFirstStageCompletesIsCollectedThroughItsPanelBeforeTheSecond) {
    bool panelShown = false, checked = false, claimedBeforeSecond = false;
    int diamondsAtStart = -1, diamondsAtEnd = -1;
    std::string holdings;
    AutoplayRun run{.stages = 2};
    // One progression objective, open from the first level, that one won stage completes.
    run.loaded = [&] {
        ServerVarsModel::ProgressionQuestsUnlockLevel = 1;
        ServerVarsModel::ActiveProgressionObjectives = {"OneStage"};
        if (auto* objectives = Objectives::ObjectiveModel::instance())
            objectives->LoadDefinitions(R"({})",
                                        R"({"OneStage": {"RequirementType": "CompleteStages", "RequirementStart": 0,
                                            "RequirementAmount": 1, "Rewards": {"HardCurrency": 7}}})",
                                        R"({})");
        if (const PlayerModel* player = PlayerModel::instance()) diamondsAtStart = player->Diamond();
    };
    run.frame = [&] {
        panelShown |= PanelOpen<Objectives::ObjectivesPanel>();
        // The claim lands before the second stage's battle starts.
        if (GameController::gameState() == GameState::CoreGame && panelShown && !checked) {
            const Objectives::ObjectiveData* objective = Objectives::ObjectiveModel::instance()->GetObjective("OneStage");
            claimedBeforeSecond = !objective || objective->IsClaimed;
            checked = true;
        }
    };
    run.end = [&] {
        if (const PlayerModel* player = PlayerModel::instance()) diamondsAtEnd = player->Diamond();
        holdings = AutoplayUpkeep::Holdings();
    };
    run.Play();
    ASSERT_GE(diamondsAtStart, 0) << "the fixture's objective was not set up";
    EXPECT_TRUE(panelShown) << "the objectives panel opened";
    EXPECT_TRUE(claimedBeforeSecond) << "the objective was claimed before the second battle";
    EXPECT_EQ(diamondsAtEnd - diamondsAtStart, kDiamonds) << "the reward arrived: " << holdings;
    EXPECT_EQ(run.exitCode, int(ExitStatus::Done)) << run.out;
    EXPECT_NE(holdings.find("player level "), std::string::npos) << holdings;
}

TEST(AutoplayUpkeep, AHeroWhoseShardsAndGoldSufficeIsStarredThroughItsPanelBeforeTheStage) {
    bool panelShown = false;
    int starsBefore = -1, starsAfter = -1;
    AutoplayRun run{.stages = 1};
    // The first hero holds the shards of its next star and the player its gold.
    run.loaded = [&] {
        HeroModel* heroes = HeroModel::instance();
        PlayerModel* player = PlayerModel::instance();
        HeroData* hero = heroes ? heroes->GetHeroData("Hero01") : nullptr;
        if (!hero || !player) return;
        starsBefore = hero->stars();
        heroes->AddShards("Hero01", heroes->GetShardsRequirementForHero(*hero));
        player->AddGold(heroes->GetAddStarGoldRequirements(*hero));
    };
    run.frame = [&] { panelShown |= PanelOpen<HeroInfoPanel>(); };
    run.end = [&] {
        if (const HeroData* hero = HeroModel::instance()->GetHeroData("Hero01")) starsAfter = hero->stars();
    };
    run.Play();
    ASSERT_GE(starsBefore, 1) << "the fixture's hero was not set up";
    EXPECT_TRUE(panelShown) << "the hero's information panel opened";
    EXPECT_EQ(starsAfter, starsBefore + 1);
    EXPECT_EQ(run.exitCode, int(ExitStatus::Done)) << run.out;
}

}  // namespace
