#pragma once
// Draws a polyline of constant width through points given in world space.

#include <vector>

#include "engine/render/RenderComponent.h"

namespace engine {

class LineRenderer : public RenderComponent {
public:
    std::vector<Vec2> points;  ///< world units; fewer than two draw nothing
    float width = 0.1f;        ///< world units
    Color color;

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;
};

}  // namespace engine
