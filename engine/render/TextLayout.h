#pragma once
// Breaks a text into lines with the metrics of a system font, for drawing and measuring.
//
// The renderer lays a text out at the very pixel size it is drawn with, so what a label
// measures is what the screen shows. Lines break at '\n' and, with a wrap width, greedily at
// spaces; a word wider than the width breaks between characters (CJK text has no spaces),
// and the layout tells when that split a word of a script that breaks only at spaces.
// Rich-text tags are left out, save "<sprite=N>": each stays in its line as one character that
// advances by a square of the font size, where the renderer draws the tag's picture
// (TextRuns.h, InlineSprites.h).
// Fonts are opened once per family and size for the life of the process.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One laid-out line. Characters are code points other than '\n', an inline sprite counting as
/// one (held in `text` as its mark, see TextRuns.h); a space the line broke at counts as this
/// line's last character but is not in `text`.
struct TextLine {
    std::string text;
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0;  ///< of `text`, in pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  ///< distance from one line's top to the next one's, in pixels
    float width = 0;       ///< of the widest line
    float height = 0;      ///< lineHeight x the number of lines
    int characterCount = 0;
    /// A word too wide for the wrap width was split inside it (Chinese, Japanese and Korean
    /// text, which breaks between any characters, never sets it).
    bool brokenWord = false;
};

/// `text` without its rich-text tags: colour, bold, italic, underline, size, indent and
/// line-height tags go, "<space=...>" becomes one space and "<sprite=...>" nothing (the words a
/// reader reads; LayOutText keeps the sprites); any other '<' stays as written. O(length).
std::string PlainText(std::string_view text);

/// Lays `text` out (its PlainText, each inline sprite kept as one character) at
/// `pixels` font size, wrapping at `wrapPixels` (0: only at '\n'), with `lineSpacing`
/// hundredths of an em added between lines (negative: closer). Without the font file every
/// character counts half an em wide. O(length x words per line).
TextLayout LayOutText(std::string_view text, FontFamily family, int pixels, float wrapPixels, float lineSpacing);

/// The number of code points in `text` other than '\n'. O(length).
int CountCharacters(std::string_view text);
/// The byte length of the first `characters` code points of `text` (all of it when fewer).
size_t CharacterPrefixBytes(std::string_view text, int characters);

/// The family's font at `pixels` (clamped to 1..1000), opened on first use and kept for the
/// process; null, logged once, when it cannot be opened. Main thread only.
TTF_Font* SharedFont(FontFamily family, int pixels);

}  // namespace engine
