#pragma once
// Breaks a text into lines with the metrics of a system font, for drawing and measuring.
//
// The renderer lays a text out at the very pixel size it is drawn with, so what a label
// measures is what the screen shows. Lines break at '\n' and, with a wrap width, greedily at
// spaces; a word wider than the width breaks between characters (CJK text has no spaces).
// Fonts are opened once per family and size for the life of the process.
//
// An inline sprite ("<sprite=N>") is one character of the laid-out text: it advances by a
// square of the font size plus a glyph's side bearings, wraps with the word it is in, and is
// a run of its own in its line, so the draw puts its picture where the layout left room.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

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

/// One laid-out line. Characters are code points other than '\n'; a space the line broke at
/// counts as this line's last character but is not in `text`. An inline sprite is one
/// character, held in `text` as a private mark (see `runs`).
struct TextLine {
    std::string text;
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0;  ///< of `text`, in pixels
    std::vector<TextRun> runs;  ///< `text` in reading order, left to right
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  ///< distance from one line's top to the next one's, in pixels
    float width = 0;       ///< of the widest line
    float height = 0;      ///< lineHeight x the number of lines
    int characterCount = 0;
    float spriteSize = 0;  ///< the side of an inline sprite's square: the font size in pixels
    float spriteTop = 0;   ///< from a line's top down to its sprites' tops, in pixels
};

/// `text` without its rich-text tags: colour, bold, italic, underline, size, indent and
/// line-height tags go, "<space=...>" becomes one space and "<sprite=...>" nothing (LayOutText
/// keeps each "<sprite=N>" as one sprite character); any other '<' stays as written. O(length).
std::string PlainText(std::string_view text);

/// Lays `text` out (its PlainText) at `pixels` font size, wrapping at `wrapPixels` (0: only at '\n'), with
/// `lineSpacing` hundredths of an em added between lines (negative: closer). Without the
/// font file every character counts half an em wide. O(length x words per line).
TextLayout LayOutText(std::string_view text, FontFamily family, int pixels, float wrapPixels, float lineSpacing);

/// The number of code points in `text` other than '\n'. O(length).
int CountCharacters(std::string_view text);
/// The byte length of the first `characters` code points of `text` (all of it when fewer).
size_t CharacterPrefixBytes(std::string_view text, int characters);

/// The family's font at `pixels` (clamped to 1..1000), opened on first use and kept for the
/// process; null, logged once, when it cannot be opened. Main thread only.
TTF_Font* SharedFont(FontFamily family, int pixels);

}  // namespace engine
