#pragma once
// The gauntlet's pictures: the tiers' map backgrounds and terrain (by the names the map
// document gives them), the node plates of every node kind and stage effect with their done
// versions, the selection rings, the node panels' backgrounds and the potion flasks.

#include <filesystem>

#include "tools/assetgen/Sprites.h"

namespace art {

/// Paints them all into `sink`; without a map document only the fixed set.
void PaintGauntletArt(const std::filesystem::path& documents, const SpriteSink& sink);

}  // namespace art
