#pragma once
// What the toolkit asks of the running battle and its HUD, installed by the composition at start-up
// (RegisterGame) for the engine's run: the toolkit includes nothing of the battle. A hook left
// unset does nothing.

#include "engine/core/RunState.h"
#include "engine/scene/Object.h"

class PanelScript;
class TopPlayerBarScript;

struct BattleHooks {
    /// The ball speed option changed: the running battle, if any, plays at `base`.
    void (*setBallBaseSpeed)(float base) = nullptr;
    /// A panel opened (or closed) during a battle is the battle's, which closes it when it
    /// needs the screen.
    void (*panelOpened)(PanelScript& panel, bool opened) = nullptr;
    /// The HUD's slot for the top bar under it, or null while there is no HUD.
    engine::Handle<TopPlayerBarScript>* (*hudTopBar)() = nullptr;

    static BattleHooks& Current() { return engine::RunState::Current().Get<BattleHooks>(); }
};
