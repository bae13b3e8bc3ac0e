#pragma once
// Draws a polyline of constant width through points given in world space, or in its
// object's space, in one colour or in a colour that runs from its first point to its last.

#include <optional>
#include <vector>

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

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;
};

}  // namespace engine
