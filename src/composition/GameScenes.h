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

/// Registers the builders of the scenes. They build from the fonts and templates that
/// RegisterGame registers first.
void RegisterGameScenes(engine::SceneManager& scenes);

/// Registers the game's fonts and every template ("Moulds/...", "Prefabs/...") into this run's
/// registry: part of RegisterGame.
void RegisterGameTemplates();

/// Hands the HUD root the play scene's menu chrome (shown in the menu, paged, showing the
/// score). Once every singleton exists; nothing without the chrome or the HUD.
void HandMenuChromeToHUD();
