#pragma once
// Draws a polyline through points given in world space, or in its object's space: in one
// colour, in a colour that runs from its first point to its last, or in a gradient; of one
// width, or of a width that a curve shapes along its length.

#include <optional>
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

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;
};

}  // namespace engine
