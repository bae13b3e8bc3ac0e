#pragma once
// The running battle's answers to the toolkit's hooks (src/ui/BattleHooks.h): the ball speed
// option, the panels opened during a battle and the HUD's top bar.

/// Installs them for the engine's run: once at start-up, from RegisterGame.
void RegisterBattleToolkitHooks();
