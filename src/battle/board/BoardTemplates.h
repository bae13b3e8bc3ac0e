#pragma once
// The board's templates: the board with its walls, end zone and hero slots, the cell, one
// scenery theme per palette and the boss gate. tools/assetgen paints their sprites
// (SpriteRenderer draws a labelled box for a sprite that is missing).

/// Registers every board template with engine::Templates; start-up calls it once, before a
/// battle can start.
void RegisterBoardTemplates();
