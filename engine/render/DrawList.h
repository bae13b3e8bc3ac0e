#pragma once
// One frame as a list of draw records: what every backend draws and what tests inspect.
//
// Records are in screen pixels (lower-left origin, y up) and in drawing order, so a frame
// can be checked without rasterizing and rasterized later (screenshots) exactly as shown.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class DrawKind {
    Clear,        ///< fills the whole screen with `color`
    Sprite,       ///< a sprite texture in `rect`
    Placeholder,  ///< a sprite that does not exist: a labelled coloured box in `rect`
    Text,         ///< `text` at `position`
    Line,         ///< a polyline through `points`
    Mesh,         ///< triangles through `vertices`, textured with `sprite` when it is set
};

enum class FontFamily { DejaVuSans, NotoSansCJK };
enum class TextAlign { Left, Center, Right };

/// Nine-patch borders: left, bottom, right and top thicknesses.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// One line of a drawn text: its shown characters and where their top-left corner goes.
struct DrawTextLine {
    std::string text;  ///< a prefix of the laid-out line while a reveal has not reached its end
    Vec2 topLeft;
    constexpr bool operator==(const DrawTextLine&) const = default;
};

/// A texture that masks a sprite: the sprite shows only where the mask is opaque. A sprite
/// point at uv (0..1 across the sprite, from its lower-left corner) reads the mask at
/// uv * scale + offset; outside the mask's 0..1 nothing shows.
struct DrawMask {
    std::string texture;  ///< sprite key of the mask texture
    Vec2 offset;
    float scale = 1;
    constexpr bool operator==(const DrawMask&) const = default;
};

/// One corner of a drawn triangle.
struct DrawVertex {
    Vec2 position;  ///< screen pixels
    Color color;    ///< multiplies the texture
    Vec2 uv;        ///< texture coordinates from the lower-left corner
    constexpr bool operator==(const DrawVertex&) const = default;
};

/// One frame of a bit-packed flip-book texture: the texels whose byte in `channel` (0 red,
/// 1 green, 2 blue, 3 alpha) has `bit` (0..7) set show, in the record's colours; the others
/// are clear.
struct DrawBitFrame {
    int channel = 0;
    int bit = 0;
    constexpr bool operator==(const DrawBitFrame&) const = default;
};

struct DrawRecord {
    DrawKind kind = DrawKind::Clear;
    Color color;                ///< tint, text or line colour, placeholder fill, clear colour
    std::optional<Rect> clip;   ///< nothing outside this screen rectangle is drawn

    // Sprite and Placeholder
    std::string sprite;         ///< "collection/name"
    Rect rect;                  ///< where the sprite goes, before rotation
    float rotation = 0;         ///< degrees counter-clockwise about the rect's centre; sliced ones stay upright
    bool flipX = false, flipY = false;
    bool additive = false;      ///< adds its colour to what is below instead of blending
    bool greyscale = false;     ///< the sprite's own colours drawn as their luminance
    bool sliced = false;
    SpriteBorder sliceSource;   ///< nine-patch borders in texture pixels
    SpriteBorder sliceScreen;   ///< the same borders as drawn, in screen pixels

    // Text
    std::string text;           ///< UTF-8, whole; lines break at '\n' and, with a wrap width, at words
    Vec2 position;              ///< left edge, centre or right edge (by align), vertical centre
    FontFamily font = FontFamily::DejaVuSans;
    float fontPixels = 0;       ///< font size in screen pixels
    float wrapPixels = 0;       ///< 0: no wrapping
    TextAlign align = TextAlign::Left;
    std::vector<DrawTextLine> lines;  ///< what is drawn: the laid-out lines with shown characters
    float lineHeightPixels = 0;
    /// Corner colours (top-left, top-right, bottom-left, bottom-right) that tint each line
    /// from its corners, multiplied by `color`; none: `color` alone.
    std::optional<std::array<Color, 4>> gradient;

    // Line
    std::vector<Vec2> points;
    float width = 0;            ///< line width in screen pixels

    // Sprite
    std::optional<DrawMask> mask;

    // Line: with an end colour the line's colour runs from `color` at its first point to
    // `endColor` at its last, by the length travelled.
    std::optional<Color> endColor;
    // Line: one colour and one width (screen pixels) per point, blended along each segment;
    // empty: `color` (and `endColor`) and `width`.
    std::vector<Color> pointColors;
    std::vector<float> pointWidths;

    // Sprite, Placeholder and Mesh: `addColor` is added wherever the record covers, after
    // the tint (its alpha is ignored). Mesh: each vertex colour is lowered by `subtractColor`
    // before it multiplies the texture.
    Color addColor = Color::Clear();
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;   ///< three per triangle, into `vertices`
    Color subtractColor = Color::Clear();
    // Mesh: `sprite` is a bit-packed flip-book and this frame of it is drawn.
    std::optional<DrawBitFrame> bitFrame;
    // Mesh: an alpha cut-out; only the texels of `sprite` whose alpha byte is above this show.
    std::optional<int> alphaCutoff;
};

/// A frame: its screen size and its records in drawing order.
struct DrawList {
    int width = 0, height = 0;
    std::vector<DrawRecord> records;
};

}  // namespace engine
