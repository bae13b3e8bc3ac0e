/*
 * Takes the back key through a running battle: one press opens a question, another closes it with
 * the battle still going, and the question's yes button ends the battle as retired. From then on
 * the key opens nothing, and the battle is handed back to the menu.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameParameterTags.h"
#include "src/composition/SpinePanels.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/src/battle/controller/end/EndFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class BackKeyInBattle : public endtest::EndFixture {
protected:
    void SetUp() override {
        EndFixture::SetUp();
        RegisterAlertPanelTemplates();
        InstallSpinePanels();  // the spine's back key, as the start-up installs it
    }
    // Holds the key for one frame and releases it for the next, so that consecutive calls count as
    // separate presses.
    void PressBack() {
        engine::Input::Current().InjectKey(engine::Key::Escape, true);
        engine_.Step();
        engine::Input::Current().InjectKey(engine::Key::Escape, false);
        engine_.Step();
    }
    static std::vector<PanelScript*> Open() { return PanelModel::instance()->GetAllPanels(true); }
    testsupport::LogCapture log;
};

TEST_F(BackKeyInBattle, AsksWhetherToRetireAndYesEndsTheBattleRetired) {
    StartBattle(GameType::MainGame);
    ASSERT_EQ(GameController::gameState(), GameState::CoreGame);
    PressBack();
    ASSERT_EQ(Open().size(), 1u);
    PanelScript* question = Open()[0];
    PressBack();
    EXPECT_TRUE(Open().empty()) << "the question itself closes on the key";
    EXPECT_FALSE(controller->State().gameEnded);

    PressBack();
    ASSERT_EQ(Open().size(), 1u);
    // The earlier question was closed, so the pointer is fetched again from the open panels.
    question = Open()[0];
    question->yesButton->Click();
    EXPECT_TRUE(controller->State().gameEnded);
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::GameResultTag, ""), "Retired");
    engine_.Step();
    PressBack();
    EXPECT_TRUE(Open().empty()) << "once the battle has ended the key asks nothing";
    RunUntilHandedBack();
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
}

}  // namespace
