#pragma once
// The game's scenes: "LoadingScene" (the spine), "PlayScene" (scene-placed singletons and
// the menus) and "EmptyScene" (the restart passes through it).

namespace engine {
class SceneManager;
}

/// Registers the builders of the three scenes.
void RegisterGameScenes(engine::SceneManager& scenes);
