#include "src/composition/SpinePanels.h"

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/composition/ExceptionHandlerScript.h"
#include "src/composition/GameScenes.h"
#include "src/foundation/ZVToolPlatform.h"
#include "src/model/BattlePassModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/SystemPopup.h"

namespace {

constexpr std::string_view kSaveFailedTitle = "Progress not saved";
constexpr std::string_view kSaveFailedText =
    "Your progress could not be saved. Free some space on the device and check that the game's data folder can "
    "be written; until then, progress made may be lost when the game closes.";

constexpr std::string_view kOfflineTitle = "Playing offline";
constexpr std::string_view kOfflineText =
    "This save has a login on a game server, which keeps your progress. What you play now without the server "
    "is replaced by the server's progress the next time you start the game with it.";

// What GameSpine::RestartGameWithPanel runs.
void OpenRestartPanel(const std::string& panelTitle, const std::string& panelDescription, bool useSystemPanel) {
    // What the player made is written before the run ends (a wipe or an import turned saving
    // off already); the calls still queued are dropped below and never answered.
    if (GameController::isGameLoaded()) SaveModel::Save();
    SaveModel::DisableSaving();
    AlertPanels::CreateRestartGamePanel(panelTitle, panelDescription, useSystemPanel);
    // After the panel: the dropped calls' callers hear of their failure, and none can cover it.
    ServerAPI::ClearCallQueue();
}

std::vector<engine::GameObject*> OpenPanels() {
    std::vector<engine::GameObject*> open;
    if (PanelModel* panels = PanelModel::instance())
        for (PanelScript* panel : panels->GetAllPanels(true)) open.push_back(&panel->gameObject());
    return open;
}

// The back key in a battle: asks whether to retire, until the battle has ended.
void AskToRetire() {
    CoreGameController* battle = CoreGameController::instance();
    if (!battle || battle->State().gameEnded) return;
    AlertPanels::CreateConfirmationPanel({.title = "RETIRE",
                                    .description = "RETIRE_CONFIRMATION",
                                    .yes = [](PanelScript*) {
                                        if (CoreGameController* running = CoreGameController::instance())
                                            running->EndGame(ResultEnum::Retired);
                                    },
                                    .minFontSize = 2.5f,
                                    .maxFontSize = 3.0f});
}

void BackKey(GameState state) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    auto active = panels->GetAllPanels(true);
    if (!active.empty()) {
        if (active.back()->DarkScreenCanClose()) active.back()->DestroyPanel();
        return;
    }
    switch (state) {
        case GameState::CoreGame: AskToRetire(); break;
        case GameState::Menu:
            panels->CreateSystemPanel({.title = "QUIT_GAME",
                                       .description = "QUIT_GAME_DESC",
                                       .button1Title = "YES",
                                       .button1Action = [] { ZVTool::QuitGame(); },
                                       .button2Title = "NO"});
            break;
        case GameState::Init: break;
    }
}

bool DismissPopup() {
    SystemPopup* popup = SystemPopup::Current();
    return popup && popup->Dismiss();
}

// The player hears once per run that progress is not being kept; the log has every cause.
// Once the singletons are made: the run's crash handler, and the menus' chrome handed to the HUD.
void SingletonsCreated() {
    ExceptionHandlerScript::OfRun();
    // Every start's tutorials are new: nothing the last start's subscribed or showed remains.
    TutorialModel::OfRun().StartRun(GameSpine::current());
    // The pass too: the last start's state and subscriptions go.
    BattlePassModel::OfRun().StartRun(GameSpine::current());
    HandMenuChromeToHUD();
}

void AlertSaveFailure() {
    AlertPanels::CreateAlertPanel({.title = std::string(kSaveFailedTitle), .description = std::string(kSaveFailedText)});
}

void AlertOfflineOnServerLogin() {
    AlertPanels::CreateAlertPanel({.title = std::string(kOfflineTitle), .description = std::string(kOfflineText)});
}

}  // namespace

void InstallSpinePanels() {
    GameSpine::SetRestartAction(&OpenRestartPanel);
    GameController::InstallHooks({.singletonsCreated = &SingletonsCreated,
                                  .openPanels = &OpenPanels,
                                  .backKey = &BackKey,
                                  .dismissPopup = &DismissPopup,
                                  .firstSaveFailed = &AlertSaveFailure,
                                  .offlineOnServerLogin = &AlertOfflineOnServerLogin});
}
