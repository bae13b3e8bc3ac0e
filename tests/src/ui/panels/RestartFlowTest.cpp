// The flows that end in a restart or a stop: the restart prompts, the back key, the server's
// game-wide errors and an exception reaching the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/app/SaveModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/HUD.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/InputBlocker.h"
#include "src/net/ServerController.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/SystemPopup.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/AlertPanels.h"

namespace {

using paneltest::InTheMenus;

// Restarts replace the game controller, the panel registry and the popups, so tests here look
// these up again after a restart instead of keeping pointers from before it.
class RestartFlow : public InTheMenus {
protected:
    // Frames until the game is in the menus again after a restart began. `before` is a handle,
    // not an address: the restarted controller may be made where the old one was.
    bool ReachesTheMenuAgain(const engine::Handle<GameController>& before) {
        // Thirty frames bound the wait, so a restart that never finishes fails the test instead of
        // hanging it.
        for (int frame = 0; frame < 30; ++frame) {
            Engine().Step();
            // The menu state alone proves nothing, since the old game may still report it in the
            // first frames. The old controller must be gone and a new one present as well.
            if (GameController::gameState() == GameState::Menu && GameController::instance() && !before.Get()) return true;
        }
        return false;
    }
    // Builds a rejected sync reply with the error nested under "_error". The identifier is what
    // selects the server controller's reaction in the tests below.
    static ServerResponse Failure(int errorValue) {
        engine::Dictionary error{{"identifier", errorValue}, {"name", "Failure"}};
        return ServerResponse("/player/sync", 400, "", engine::Dictionary{{"_error", error}});
    }
};

TEST_F(RestartFlow, TheErrorPopupsRestartButtonStartsTheGameAgainToTheMenus) {
    engine::Handle<GameController> before(GameController::instance());
    std::vector<GameState> states;
    // This overload takes an error number and puts it into the message. With true, the prompt is a
    // native popup. The import test passes false and gets an ordinary listed panel.
    GameController::RestartGameWithPanel(8808, true);
    SystemPopup* popup = SystemPopup::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title(), "Error");
    EXPECT_EQ(popup->Message(), "Error 8808: Restarting game...");
    EXPECT_EQ(popup->ButtonTitles(), (std::vector<std::string>{"Restart"}));
    EXPECT_FALSE(SaveModel::CanSave()) << "nothing is saved behind the prompt";
    Engine().RunFrames(10);
    // Ten frames later the handle still matches the current controller, so showing the prompt does
    // not itself begin the restart.
    EXPECT_TRUE(before == GameController::instance()) << "the game runs on behind the prompt";

    // The last clickable in the popup's hierarchy is its one button. From this tap on, popup may
    // point to a destroyed object, so the checks below ask for the current one.
    Tap(*popup->gameObject().GetComponentsInChildren<engine::Clickable>().back());
    ASSERT_TRUE(ReachesTheMenuAgain(before));
    EXPECT_EQ(SystemPopup::Current(), nullptr);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_TRUE(Panels().GetAllPanels().empty()) << "the new registry starts empty";
    EXPECT_FALSE(Panels().IsNativePanelShowing());

    // The restarted game restarts again.
    before = engine::Handle<GameController>(GameController::instance());
    // The handle was renewed just above. The old one is already empty and would let the wait
    // succeed at once, before this second restart had done anything.
    GameController::RestartGameWithPanel(8000, true);
    ASSERT_NE(SystemPopup::Current(), nullptr);
    SystemPopup::Current()->Dismiss();
    EXPECT_TRUE(ReachesTheMenuAgain(before)) << "dismissing restarts too";
}

TEST_F(RestartFlow, ARestartLeavesOneOfEachSingleton) {
    // The singletons' object goes with the scene it was made in: a part of it kept through the
    // restart would be a second HUD, battle controller and targeting grid beside the new ones.
    engine::Handle<GameController> before(GameController::instance());
    GameController::RestartGame();
    ASSERT_TRUE(ReachesTheMenuAgain(before));
    const engine::World& world = Engine().world();
    EXPECT_EQ(world.FindObjectsOfType<HUD>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<CoreGameController>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<GizmoGridScript>(true).size(), 1u);
    int singletonObjects = 0;
    // Entries can be null or already marked for destruction, and neither counts as a surviving
    // singleton object.
    for (const auto& object : world.Objects())
        if (object && !object->IsDestroyRequested() && object->Name() == InstanceManager::singletonGOName) ++singletonObjects;
    EXPECT_EQ(singletonObjects, 1);
}

TEST_F(RestartFlow, TheImportPromptClosesOnlyThroughItsRestartButton) {
    engine::Handle<GameController> before(GameController::instance());
    GameController::RestartGameWithPanel("IMPORT_PROGRESS", "IMPORT_PROGRESS_SUCCESS_RESTART_GAME", false);
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    // Held by handle because the restart destroys the panel, and because the checks after the tap
    // and the back key ask whether it is still alive.
    engine::Handle<PanelScript> prompt(open[0]);
    EXPECT_EQ(prompt->title->text(), "Import Progress");
    // The opening animation is given time to end first, so a prompt that ignores the next inputs
    // does so by rule and not because it is still opening.
    Engine().RunFrames(15);
    // A screen corner lies outside the dialog, so this tap lands on the dark screen behind it.
    TapAt({3, 3});
    PressBack();
    ASSERT_TRUE(prompt);
    Tap(*prompt->yesButton);
    EXPECT_TRUE(ReachesTheMenuAgain(before));
}

TEST_F(RestartFlow, TheBackKeyInTheMenusAsksToQuitAndNoOnlyClosesTheQuestion) {
    PressBack();
    SystemPopup* question = SystemPopup::Current();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Title(), "Quit Game");
    EXPECT_EQ(question->ButtonTitles(), (std::vector<std::string>{"Yes", "No"}));
    // With the question open, the back key must close it and not stack a second one.
    PressBack();
    EXPECT_EQ(SystemPopup::Current(), nullptr) << "the key takes the question back, as a tap beside it does";
    EXPECT_FALSE(Engine().IsQuitRequested());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());

    PressBack();
    question = SystemPopup::Current();
    ASSERT_NE(question, nullptr);
    // Indices follow the button titles, so 1 is "No" and 0 is "Yes". The question is opened afresh
    // for each answer, since every answer closes it.
    question->Press(1);
    EXPECT_FALSE(Engine().IsQuitRequested());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());

    PressBack();
    ASSERT_NE(SystemPopup::Current(), nullptr);
    // The accepting answer comes last, because the earlier checks need a run in which no quit has
    // been requested yet.
    SystemPopup::Current()->Press(0);
    EXPECT_TRUE(Engine().IsQuitRequested());
}

TEST_F(RestartFlow, TheBackKeyLeavesAPanelThatRefusesTheDarkScreenAndAsksNothing) {
    // The back key must neither close this panel nor fall through to the quit question, as it does
    // in the menus with nothing open.
    AlertPanelScript* alert = AlertPanels::CreateAlertPanel({.title = "ERROR", .makePanelNotExitable = true});
    const engine::Handle<AlertPanelScript> open(alert);
    PressBack();
    EXPECT_TRUE(open);
    EXPECT_EQ(SystemPopup::Current(), nullptr);
}

TEST_F(RestartFlow, MaintenanceShowsAPopupWhoseOkayQuits) {
    ServerController::instance()->OnServerResponseHandler(Failure(6001));
    SystemPopup* popup = SystemPopup::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title(), "Server Maintenance");
    EXPECT_EQ(popup->ButtonTitles(), (std::vector<std::string>{"Okay"}));
    popup->Dismiss();
    EXPECT_FALSE(Engine().IsQuitRequested()) << "dismissing only closes it";
    // Sending the same reply again must bring the popup back. Dismissing the first one therefore
    // leaves nothing behind that blocks the next.
    ServerController::instance()->OnServerResponseHandler(Failure(6001));
    SystemPopup::Current()->Press(0);
    EXPECT_TRUE(Engine().IsQuitRequested());
}

TEST_F(RestartFlow, AStaleSyncHashWithAResyncShowsOneRestartPopup) {
    ServerResponse reply = Failure(8808);
    // One reply holds both the error and the resync flag, and each asks for a restart. If the
    // second request were queued, its popup would appear as soon as the first is pressed away.
    engine::Dictionary data{{"_error", engine::Dictionary{{"identifier", 8808}}}, {"resync", true}};
    reply = ServerResponse("/player/sync", 400, "", data);
    ServerController::instance()->OnServerResponseHandler(reply);
    SystemPopup* popup = SystemPopup::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Message(), "Error 8808: Restarting game...");
    popup->Press(0);
    EXPECT_EQ(SystemPopup::Current(), nullptr) << "the second request was dropped, not queued";
}

TEST_F(RestartFlow, ABannedPlayerInTheLoadedGameGetsThePanelThatOnlyQuits) {
    ServerController::instance()->OnServerResponseHandler(Failure(8812));
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    // The ban is shown as a listed panel, not a native popup, so it is found through the panel
    // registry. Only one word of the description is checked, which leaves the rest of the wording
    // free to change.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->yesButtonText->text(), "Quit");
    EXPECT_FALSE(open[0]->DarkScreenCanClose());
    EXPECT_NE(open[0]->description->text().find("banned"), std::string::npos);
}

TEST_F(RestartFlow, AnExceptionInTheLogOpensTheUnrecoverableErrorPanel) {
    // This writes to the log and throws nothing. No frame is stepped before the list is read, so
    // the panel has to open within the logging call itself.
    engine::Log::Exception("a fault in a handler", "Test");
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->title->text(), "Error");
    EXPECT_EQ(open[0]->description->text(), "Something went wrong. Please quit the game and start it again.");
    EXPECT_FALSE(open[0]->DarkScreenCanClose());
}

TEST_F(RestartFlow, AfterARestartAnExceptionStillOpensOneErrorPanel) {
    engine::Handle<GameController> before(GameController::instance());
    GameController::RestartGameWithPanel(8808, true);
    ASSERT_NE(SystemPopup::Current(), nullptr);
    SystemPopup::Current()->Dismiss();
    ASSERT_TRUE(ReachesTheMenuAgain(before));

    engine::Log::Exception("a fault in a handler", "Test");
    // Panels() fetches the current registry on each call, so this list belongs to the restarted
    // game and not to the one that showed the prompt.
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u) << "one handler for the run: the restart neither drops nor doubles it";
    EXPECT_EQ(open[0]->title->text(), "Error");
}

}  // namespace
