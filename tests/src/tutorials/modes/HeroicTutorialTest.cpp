// The heroic mode's introduction: its start at the menus once the first Heroic stage has
// opened, the hand on the map's toggle and then on the alert's OK, and its completion.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "engine/render/Renderer.h"
#include "tests/src/tutorials/PastTheOpening.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

constexpr int kFrameCap = 600;

class HeroicIntroduction : public tutorialtest::PastTheOpening {
protected:
    // RuneEquip stands for another tutorial that may be running.
    HeroicIntroduction() : PastTheOpening({TutorialID::HeroicModeUnlock, TutorialID::RuneEquip}) {}
    static TutorialModel& Registry() { return TutorialModel::OfRun(); }
    static TutorialStatus Status() { return Registry().GetTutorial(TutorialID::HeroicModeUnlock)->Status; }
    static void OpenHeroic() {
        auto* stage = const_cast<CampaignStageData*>(MainCampaignModel::instance()->GetStageData(0, 1, 0));
        ASSERT_NE(stage, nullptr);
        stage->UnlockStage();
    }
    /// The game comes back to the menus, as at the end of a battle.
    static void BackToTheMenus() { GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu); }
    /// Plays frames, reading the guide's lines on as a player taps them, until `done`.
    void ReadOnUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameCap && !done(); ++frame) {
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
            Engine().Step();
        }
    }
    /// Reads on until the hand points at something; that target, or null.
    engine::GameObject* PlayUntilPointed() {
        ReadOnUntil([] { return TutorialHandView::ShownTarget() != nullptr; });
        return TutorialHandView::ShownTarget();
    }
    /// Saves the frame as "<name>.png" for a person to look at.
    void Shot(const std::string& name) {
        Engine().Step();
        auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath(name + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    static std::string SavedStatus() {
        const std::string path = SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(SaveCategory::ISavableGame) +
                                 std::string(SaveModel::SAVEFILE_EXT);
        auto file = SaveModel::ReadSaveFile(path, SaveCategory::ISavableGame);
        if (!file || !file.Value()) return "no save";
        auto parsed = engine::Value::FromJson(file.Value()->saveString);
        if (!parsed || !parsed.Value().IsDictionary()) return "unreadable";
        const engine::Value* statuses = parsed.Value().AsDictionary().Find("TutorialModel");
        const engine::Value* status = statuses && statuses->IsDictionary() ? statuses->AsDictionary().Find("HeroicModeUnlock") : nullptr;
        return status ? engine::ToJson(*status) : "absent";
    }
};

TEST_F(HeroicIntroduction, PointsAtTheToggleThenTheAlertsOkAndCompletesSavedAtOnce) {
    OpenHeroic();
    BackToTheMenus();
    engine::GameObject* toggle = PlayUntilPointed();
    ASSERT_NE(toggle, nullptr) << "the hand never came";
    EXPECT_EQ(toggle->Name(), "DifficultyToggle");
    EXPECT_EQ(Status(), TutorialStatus::Active);
    EXPECT_TRUE(Registry().ATutorialIsActive()) << "pop-ups and the back key hold back";
    EXPECT_FLOAT_EQ(TopPlayerBarScript::OfHUD()->transform().Position().z, -25);
    Shot("heroic-tutorial-toggle");

    ASSERT_TRUE(toggle->GetComponent<engine::Clickable>()->Click());
    auto* alert = dynamic_cast<AlertPanelScript*>(Front());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Status(), TutorialStatus::Active) << "only the alert's OK completes it";
    engine::GameObject* ok = PlayUntilPointed();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok, &alert->yesButton->gameObject());
    Shot("heroic-tutorial-alert");

    ASSERT_TRUE(alert->yesButton->Click());
    EXPECT_EQ(Status(), TutorialStatus::Completed);
    EXPECT_EQ(SavedStatus(), "2") << "the completion is on disk at once";
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_FLOAT_EQ(TopPlayerBarScript::OfHUD()->transform().Position().z, -90);
    Engine().RunFrames(30);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);

    // Later returns to the menus start nothing again.
    BackToTheMenus();
    Engine().RunFrames(30);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

TEST_F(HeroicIntroduction, WaitsForTheMenusAfterTheHeroicStageOpensAndForAnotherTutorialToEnd) {
    struct Case {
        const char* name;
        bool heroicOpen;
        TutorialID running;  // None: no other tutorial runs
    };
    for (const Case& c : {Case{"heroic still closed", false, TutorialID::None},
                          Case{"another tutorial runs", true, TutorialID::RuneEquip}}) {
        if (c.heroicOpen) OpenHeroic();
        if (c.running != TutorialID::None) Registry().ActivateTutorial(c.running);
        BackToTheMenus();
        Engine().RunFrames(30);
        EXPECT_EQ(Status(), TutorialStatus::Incomplete) << c.name;
        EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr) << c.name;
        if (c.running != TutorialID::None) Registry().CompleteTutorial(c.running);
    }
    // The next return to the menus, with nothing else running, starts it.
    BackToTheMenus();
    EXPECT_NE(PlayUntilPointed(), nullptr);
    EXPECT_EQ(Status(), TutorialStatus::Active);
}

TEST_F(HeroicIntroduction, AMapWithoutItsToggleLogsAndHoldsNothingBack) {
    OpenHeroic();
    // A map built without the toggle the tutorial looks for.
    WorldMapPanel* map = WorldMenu::MapOfTabMenu();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->difficultyToggleButton);
    map->difficultyToggleButton->gameObject().SetName("SomethingElse");
    BackToTheMenus();
    Engine().RunFrames(30);
    EXPECT_EQ(Status(), TutorialStatus::Incomplete);
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

}  // namespace
