#pragma once
// The spine's hooks into the panels, the battle and the menus' chrome (src/app/SpineHooks.h),
// and the restart panel GameSpine::RestartGameWithPanel opens.

/// Installs them for the engine's run: once at start-up, from RegisterGame.
void InstallSpinePanels();
