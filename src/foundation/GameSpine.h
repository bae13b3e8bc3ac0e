#pragma once
// What the layers below the start-up spine (GameController, src/app) hear from it and ask of
// it: the game state, the run's two flags, the events of loading and of a state change, the
// hand-over of the server's sync data and the restart panel. The spine derives from this and
// installs the lookup of its live instance and the panel's opener.
//
// The flags last one engine's run (engine::RunState), through restarts: a new engine starts at
// Init, not loaded and not quitting, whatever the last one left.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(GameState, int, Init = 0, Menu = 1, CoreGame = 2)

class GameSpine {
public:
    /// The live spine, or nullptr (none yet, or none in this program).
    static GameSpine* current() { return lookup_ ? lookup_() : nullptr; }

    static GameState& gameState() { return Flags().gameState; }
    static bool& isGameLoaded() { return Flags().isGameLoaded; }
    /// Set when the application quits or a restart begins; no singleton is created meanwhile.
    static bool& isGameQuitting() { return Flags().isGameQuitting; }

    engine::Event<> SaveLoadedDelegate;
    engine::Event<> GameLoadedDelegate;
    engine::Event<GameState> GameStateChangedDelegate;
    /// Raised with the title and text of the restart panel as RestartGameWithPanel opens it.
    engine::Event<const std::string&, const std::string&> RestartPanelDelegate;

    /// Runs `action` now when the game has loaded, else once when it does (nothing without a
    /// spine). Keep the subscription returned, empty when the action ran at once: dropping it
    /// cancels a pending run.
    static engine::Subscription WhenGameLoaded(std::function<void()> action);
    /// Hands a server "sync_data" object to every live saved game model, in save order.
    void SyncModels(const engine::Dictionary& syncData);

    /// Switches saving off, opens the restart panel and then empties the server queue (its
    /// calls answered with a failure); the game keeps running behind it until the player
    /// confirms. Logged and nothing more without the spine's code.
    static void RestartGameWithPanel(const std::string& panelTitle, const std::string& panelDescription,
                                     bool useSystemPanel);
    /// The same titled "ERROR" with the localized "Error {0}: Restarting game..." for `errorCode`.
    static void RestartGameWithPanel(int errorCode, bool useSystemPanel);
    using RestartAction = void (*)(const std::string& panelTitle, const std::string& panelDescription,
                                   bool useSystemPanel);
    /// Set by the spine's code: what RestartGameWithPanel runs (the same in every run).
    static void SetRestartAction(RestartAction action) { restartAction_ = action; }

protected:
    GameSpine() = default;
    ~GameSpine() = default;
    /// Set by the spine's own code: how its live instance is found (the same function in every
    /// run, so it holds no run state).
    static inline GameSpine* (*lookup_)() = nullptr;

private:
    static inline RestartAction restartAction_ = nullptr;

    struct RunFlags {
        GameState gameState = GameState::Init;
        bool isGameLoaded = false;
        bool isGameQuitting = false;
    };
    static RunFlags& Flags() { return engine::RunState::Current().Get<RunFlags>(); }
};
