#pragma once
// The pictures of the game's inline text icons: each "<sprite=N>" the texts write (a price's
// diamond, a stat's heart, an event's energy) shows its interface icon.

namespace engine {
class InlineSpriteTable;
}

/// Fills `table` with every ZVConst text sprite's icon. The program that starts the engine
/// keeps the table for the run. O(number of text sprites).
void InstallInlineTextSprites(engine::InlineSpriteTable& table);
