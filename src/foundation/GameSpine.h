#pragma once
// What the game's utilities hear from the start-up spine (GameController, src/app), which sits
// above them: the game state, the run's two flags and the events of loading and of a state
// change. The spine derives from this and installs the lookup of its live instance.
//
// The flags last one engine's run (engine::RunState), through restarts: a new engine starts at
// Init, not loaded and not quitting, whatever the last one left.

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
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

    engine::Event<> GameLoadedDelegate;
    engine::Event<GameState> GameStateChangedDelegate;

protected:
    GameSpine() = default;
    ~GameSpine() = default;
    /// Set by the spine's own code: how its live instance is found (the same function in every
    /// run, so it holds no run state).
    static inline GameSpine* (*lookup_)() = nullptr;

private:
    struct RunFlags {
        GameState gameState = GameState::Init;
        bool isGameLoaded = false;
        bool isGameQuitting = false;
    };
    static RunFlags& Flags() { return engine::RunState::Current().Get<RunFlags>(); }
};
