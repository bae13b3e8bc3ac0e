#pragma once
// The runs of a laid-out line: its glyph stretches and its inline sprites, placed in order, and
// the colours its tags give its characters.
//
// LayOutText keeps each "<sprite=N>" tag of a text as one character of its line (a private
// code point, U+F0000 + N), which advances by a square of the font size plus a glyph's side
// bearings, wraps with the word it is in and counts in every measure. Drawing cuts a line into
// runs so that the glyphs go to the font and each sprite's picture into the room left for it.
// A line without sprites is one run of the whole line, at the width the font gives it. A colour
// tag cuts the glyphs where it starts and ends, each stretch placed by the width before it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

namespace engine {

/// From `firstCharacter` on (counted as TextLine counts), the text is drawn in `color`; none:
/// in the renderer's own colour again.
struct TextColourSpan {
    int firstCharacter = 0;
    std::optional<Color> color;
    bool operator==(const TextColourSpan&) const = default;
};

/// Where the colour tags of `text` ("<color=#RRGGBB>", #RRGGBBAA or #RGB, up to "</color>";
/// they nest) change the colour of its laid-out characters, in order; empty without tags. An
/// argument that is no colour keeps the colour around it. O(length).
std::vector<TextColourSpan> TextColours(std::string_view text);
/// The colour of a tag's argument ("#RRGGBB", "#RRGGBBAA" or "#RGB"), or none.
std::optional<Color> ParseTagColour(std::string_view argument);

/// A stretch of one line drawn one way: glyphs, or one inline sprite.
struct TextRun {
    std::string text;        ///< the glyphs; empty for a sprite
    int sprite = -1;         ///< the inline sprite's index; negative: glyphs
    int firstCharacter = 0;  ///< counted from the line's first character
    int characterCount = 0;
    float x = 0;             ///< from the line's left edge, in pixels
    float width = 0;         ///< the advance, in pixels
    std::optional<Color> color;  ///< a colour tag's colour; none: the renderer's own
};

/// `line` (laid out at `pixels` in `family`) cut into runs, glyphs cut again where `colours`
/// (the layout's) changes the colour. O(length) without sprites or colours, one measure per
/// run with them.
std::vector<TextRun> LineRuns(const TextLine& line, FontFamily family, int pixels,
                              std::span<const TextColourSpan> colours = {});

/// Where an inline sprite's square sits in a line of `family` at `pixels`.
struct InlineSpriteBox {
    float size = 0;  ///< the square's side: the font size in pixels
    float top = 0;   ///< from the line's top down to the square's top, in pixels
};
InlineSpriteBox InlineSpriteBoxOf(FontFamily family, int pixels);

}  // namespace engine
