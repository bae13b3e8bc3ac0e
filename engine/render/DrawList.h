#pragma once
// One frame as a list of draw records: what every backend draws and what tests inspect.
//
// Records are in screen pixels (lower-left origin, y up) and in drawing order, so a frame
// can be checked without rasterizing and rasterized later (screenshots) exactly as shown.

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
};

enum class FontFamily { DejaVuSans, NotoSansCJK };
enum class TextAlign { Left, Center, Right };

/// Nine-patch borders: left, bottom, right and top thicknesses.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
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
    bool sliced = false;
    SpriteBorder sliceSource;   ///< nine-patch borders in texture pixels
    SpriteBorder sliceScreen;   ///< the same borders as drawn, in screen pixels

    // Text
    std::string text;           ///< UTF-8; lines break at '\n' and, with a wrap width, at words
    Vec2 position;              ///< left edge, centre or right edge (by align), vertical centre
    FontFamily font = FontFamily::DejaVuSans;
    float fontPixels = 0;       ///< font size in screen pixels
    float wrapPixels = 0;       ///< 0: no wrapping
    TextAlign align = TextAlign::Left;

    // Line
    std::vector<Vec2> points;
    float width = 0;            ///< line width in screen pixels
};

/// A frame: its screen size and its records in drawing order.
struct DrawList {
    int width = 0, height = 0;
    std::vector<DrawRecord> records;
};

}  // namespace engine
