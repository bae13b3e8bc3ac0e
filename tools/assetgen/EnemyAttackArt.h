#pragma once
// What the enemies throw, in the "EnemyAttacks" collection: the arrows (plain, the ballista's
// bolt, the acid, poison and ice arrows), the spiny splitter's quill and the ninjas' shuriken,
// kunai and sai. Each points straight down, the rest pose its flight turns from.

#include "tools/assetgen/Sprites.h"

namespace art {

/// Paints every picture of the collection and hands each to `sink`.
void PaintEnemyAttackArt(const SpriteSink& sink);

}  // namespace art
