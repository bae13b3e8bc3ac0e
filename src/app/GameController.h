#pragma once
// The spine of the application: the one component that lives from the first scene to the
// end of the run. It creates every singleton, loads the save, announces that the game has
// loaded and keeps the game state.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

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

    /// Throws the whole object world away and starts again from the first scene.
    static void RestartGame();
    /// Empties the server queue, switches saving off and opens the restart panel; the game
    /// keeps running behind it until the player confirms.
    static void RestartGameWithPanel(const std::string& panelTitle, const std::string& panelDescription,
                                     bool useSystemPanel);

    engine::Event<> SaveLoadedDelegate;
    engine::Event<> ModelsLoadedDelegate;
    engine::Event<> GameLoadedDelegate;
    engine::Event<GameState> GameStateChangedDelegate;

private:
    static inline engine::Handle<GameController> instance_;
};
