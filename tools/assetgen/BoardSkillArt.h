#pragma once
// The board-moving skills' own pictures, in the "BoardSkills" collection: the wind tunnel's
// column and foot glow, the whirlwind, the bumper towers and their line, the shockwave ring,
// the silence bolt, the landing puff and the piercing shot's ring arcs. Each is drawn from
// its own shapes, no seed needed.

#include "tools/assetgen/Sprites.h"

namespace art {

/// Paints every picture of the collection and hands each to `sink`.
void PaintBoardSkillArt(const SpriteSink& sink);

}  // namespace art
