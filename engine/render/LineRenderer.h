#pragma once
// Draws a polyline through points given in world space, or in its object's space: in one
// colour, in a colour that runs from its first point to its last, or in a gradient; of one
// width, or of a width that a curve shapes along its length; plain, or with a sprite tiled
// along it (tinted by the colours), which an offset scrolls.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/LineStyle.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class LineRenderer : public RenderComponent {
public:
    std::vector<Vec2> points;  ///< fewer than two draw nothing
    /// Points in world units; off: in the object's space, so they move, turn and scale with it
    /// (the width stays in world units).
    bool useWorldSpace = true;
    float width = 0.1f;        ///< world units
    Color color;               ///< the whole line's colour, or its first point's
    /// The last point's colour; the colour between runs by the length travelled. None: `color`.
    std::optional<Color> endColor;
    /// Set: the colour at each point is the gradient at the fraction of the length travelled
    /// to it, multiplied by `color`; `endColor` is not read.
    std::optional<ColorGradient> colorGradient;
    /// Set: the width at each point is `width` times the curve at the fraction travelled.
    std::optional<WidthCurve> widthCurve;
    /// "collection/name" of a sprite repeated along the line, its height across the width;
    /// empty: a plain line. The record carries it as its sprite, with one vertex a point whose
    /// u is the texture's there, in tiles (the tile repeats at every whole number).
    std::string texture;
    /// Repeats of the texture per world unit along the line.
    float textureScale = 1;
    /// Where along its tile the texture starts at the first point, in tiles: raising it moves
    /// the pattern back toward the first point.
    float textureOffset = 0;

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;
};

}  // namespace engine
