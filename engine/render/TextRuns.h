#pragma once
// The runs of a laid-out line: its glyph stretches and its inline sprites, placed in order.
//
// LayOutText keeps each "<sprite=N>" tag of a text as one character of its line (a private
// code point, U+F0000 + N), which advances by a square of the font size plus a glyph's side
// bearings, wraps with the word it is in and counts in every measure. Drawing cuts a line into
// runs so that the glyphs go to the font and each sprite's picture into the room left for it.
// A line without sprites is one run of the whole line, at the width the font gives it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

namespace engine {

/// A stretch of one line drawn one way: glyphs, or one inline sprite.
struct TextRun {
    std::string text;        ///< the glyphs; empty for a sprite
    int sprite = -1;         ///< the inline sprite's index; negative: glyphs
    int firstCharacter = 0;  ///< counted from the line's first character
    int characterCount = 0;
    float x = 0;             ///< from the line's left edge, in pixels
    float width = 0;         ///< the advance, in pixels
};

/// `line` (laid out at `pixels` in `family`) cut into runs. O(length) without sprites, one
/// measure per run with them.
std::vector<TextRun> LineRuns(const TextLine& line, FontFamily family, int pixels);

/// Where an inline sprite's square sits in a line of `family` at `pixels`.
struct InlineSpriteBox {
    float size = 0;  ///< the square's side: the font size in pixels
    float top = 0;   ///< from the line's top down to the square's top, in pixels
};
InlineSpriteBox InlineSpriteBoxOf(FontFamily family, int pixels);

}  // namespace engine
