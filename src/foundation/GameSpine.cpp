/*
 * Connects callers in lower layers to the live spine found through current(), and to a panel
 * opener installed separately. Either may be absent: waiting for the load then yields an empty
 * subscription, and a restart request is logged and dropped.
 */
#include "src/foundation/GameSpine.h"

#include <memory>

#include "src/foundation/Formatting.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"

engine::Subscription GameSpine::WhenGameLoaded(std::function<void()> action) {
    if (isGameLoaded()) {
        action();
        return {};
    }
    GameSpine* spine = current();
    if (!spine) return {};
    // Shared by all copies of the handler, so a second raise of GameLoadedDelegate does nothing.
    // It is set before the action runs, so a raise from inside the action cannot run it again.
    auto ran = std::make_shared<bool>(false);
    return spine->GameLoadedDelegate.Subscribe([action = std::move(action), ran] {
        if (*ran) return;
        *ran = true;
        action();
    });
}

void GameSpine::SyncModels(const engine::Dictionary& syncData) {
    for (ISavableGame* model : ISavableGame::Members()) model->Sync(syncData);
}

void GameSpine::RestartGameWithPanel(const std::string& panelTitle, const std::string& panelDescription,
                                     bool useSystemPanel) {
    if (!restartAction_) {
        ZVDebug::LogError("[GameSpine] No restart panel in this program: " + panelTitle + " " + panelDescription);
        return;
    }
    restartAction_(panelTitle, panelDescription, useSystemPanel);
    // The spine is looked up after the opener has run; without one the panel is still requested
    // and just the event is skipped.
    if (GameSpine* spine = current()) spine->RestartPanelDelegate.Invoke(panelTitle, panelDescription);
}

void GameSpine::RestartGameWithPanel(int errorCode, bool useSystemPanel) {
    RestartGameWithPanel("ERROR", ZVTool::Format(TextLocalization::Text("Error {0}: Restarting game..."), errorCode),
                         useSystemPanel);
}
