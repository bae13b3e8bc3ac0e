#pragma once
// The game's scenes: "LoadingScene" (the spine), "PlayScene" (scene-placed singletons and
// the menus) and "EmptyScene" (the restart passes through it); and the developers'
// "GalleryScene", which shows the layout and visual components without the game.

#include <string_view>

namespace engine {
class SceneManager;
}

/// The developers' gallery scene.
inline constexpr std::string_view kGallerySceneTag = "GalleryScene";

/// Registers the builders of the scenes, and the fonts and templates they and the
/// game build from (RegisterGameTemplates).
void RegisterGameScenes(engine::SceneManager& scenes);

/// Registers the game's fonts, every template ("Moulds/...", "Prefabs/...") and the closed
/// registries of battle classes that design data names. Idempotent.
void RegisterGameTemplates();

/// Hands the HUD root the play scene's menu chrome (shown in the menu, paged, showing the
/// score). Once every singleton exists; nothing without the chrome or the HUD.
void HandMenuChromeToHUD();
