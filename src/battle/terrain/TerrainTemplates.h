#pragma once
// The terrain kinds of the data set ("Terrains"), each a template under the terrain folder
// named by its id: the closed registry through which CoreGameController::CreateTerrain and
// GroundTerrainScript::TrySpawnGroundTerrain make terrain. Ground kinds are one class each;
// every wall id is the wall terrain with the pieces its data names.

#include <string>
#include <string_view>

#include "src/model/GridLayer.h"

namespace TerrainTemplates {

/// The sprite collection of the terrain placeholders.
inline constexpr std::string_view SpriteCollection = "Terrain";

/// Registers one template per terrain id with engine::Templates; start-up calls it once,
/// before a battle can start.
void RegisterTerrainTemplates();
/// The template path of `terrainID`.
std::string TemplatePath(std::string_view terrainID);
/// The layer a terrain of `terrainID` occupies; None for an id without a template.
GridLayer LayerOf(std::string_view terrainID);
/// The floor picture of a ground kind (of SpriteCollection); empty for a wall or an unknown id.
std::string_view FloorSprite(std::string_view terrainID);

}  // namespace TerrainTemplates
