#pragma once
// What the spine asks of the layers above it (the menus' chrome, the panels, the battle),
// installed by the composition at start-up (RegisterGame) for the engine's run: the spine
// includes none of them. A hook left unset does nothing.

#include <vector>

#include "src/foundation/GameSpine.h"

namespace engine {
class GameObject;
}

struct SpineHooks {
    /// Once every singleton exists, before the save loads: the menus' chrome goes to the HUD.
    void (*singletonsCreated)() = nullptr;
    /// The objects of the open panels, which a battle hides until it ends.
    std::vector<engine::GameObject*> (*openPanels)() = nullptr;
    /// The back key in `state`, when the screen is not blocked: it closes the front panel, or
    /// asks whether to retire from the battle or to quit the game.
    void (*backKey)(GameState state) = nullptr;
    /// The back key while a native popup shows (its blocker silences `backKey`): dismisses it
    /// as a tap on its backdrop would; false when none shows.
    bool (*dismissPopup)() = nullptr;
    /// The run's first failed save: the player hears that progress is not being kept.
    void (*firstSaveFailed)() = nullptr;
    /// A run without a server on a save that holds a game server's login: the player hears, as
    /// the menu opens, that the server's progress replaces this run's at the next start there.
    void (*offlineOnServerLogin)() = nullptr;
};
