#pragma once
// The spine of the application: the one component that lives from the first scene to the
// end of the run. It creates every singleton, loads the save, applies the account,
// announces that the game has loaded and keeps the game state. It also owns the restart,
// the save on going to the background, the quit flag and the back key.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

class PanelScript;

ZV_ENUM(GameState, int, Init = 0, Menu = 1, CoreGame = 2)
ZV_ENUM(GameMode, int, Offline = 0, Online = 1)

class GameController : public engine::Component {
public:
    /// The live spine, or nullptr.
    static GameController* instance() { return instance_.Get(); }
    static inline GameState gameState = GameState::Init;
    static inline GameMode gameMode = GameMode::Offline;
    static inline bool isGameLoaded = false;
    /// Set when the application quits or a restart begins; no singleton is created meanwhile.
    static inline bool isGameQuitting = false;

    engine::Event<> SaveLoadedDelegate;
    engine::Event<> ModelsLoadedDelegate;
    engine::Event<> GameLoadedDelegate;
    engine::Event<GameState> GameStateChangedDelegate;

    /// Switches the game state; the same state again does nothing. `param` is ignored.
    void ChangeGameState(GameState newState, const engine::Dictionary* param = nullptr);
    /// Hands a server "sync_data" object to every live saved game model, in save order.
    void SyncModels(const engine::Dictionary& syncData);

    /// Throws the whole object world away and starts again from the first scene.
    static void RestartGame();
    /// Empties the server queue, switches saving off and opens the restart panel; the game
    /// keeps running behind it until the player confirms.
    static void RestartGameWithPanel(const std::string& panelTitle, const std::string& panelDescription,
                                     bool useSystemPanel);
    /// The same titled "ERROR" with the localized "Error {0}: Restarting game..." for `errorCode`.
    static void RestartGameWithPanel(int errorCode, bool useSystemPanel);
    /// Stores an account to import in the credential store, deletes the game save and asks
    /// for a restart; the next start applies it.
    static void ImportGame(const engine::Dictionary* data);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void GameControllerInitialize();
    engine::Routine InitializeGame();
    engine::Routine FinishRestart();
    void ApplyAccount(bool loaded);
    void HandleBackKey();
    void DailyResetHandler(float elapsedInactiveTime);

    static inline engine::Handle<GameController> instance_;
    std::vector<engine::Handle<PanelScript>> allNonCoreGamePanels_;
    engine::Subscription dailyResetSubscription_;
};
