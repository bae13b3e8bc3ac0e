#pragma once
// What the game's utilities hear from the start-up spine (GameController, src/app), which sits
// above them: the game state, the run's two flags and the events of loading and of a state
// change. The spine derives from this and installs the lookup of its live instance.

#include "engine/core/Event.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(GameState, int, Init = 0, Menu = 1, CoreGame = 2)

class GameSpine {
public:
    /// The live spine, or nullptr (none yet, or none in this program).
    static GameSpine* current() { return lookup_ ? lookup_() : nullptr; }

    static inline GameState gameState = GameState::Init;
    static inline bool isGameLoaded = false;
    /// Set when the application quits or a restart begins; no singleton is created meanwhile.
    static inline bool isGameQuitting = false;

    engine::Event<> GameLoadedDelegate;
    engine::Event<GameState> GameStateChangedDelegate;

protected:
    GameSpine() = default;
    ~GameSpine() = default;
    /// Set by the spine's own code: how its live instance is found.
    static inline GameSpine* (*lookup_)() = nullptr;
};
