#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"

namespace engine {

void LineRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (points.size() < 2) return;
    DrawRecord& r = out.emplace_back();
    r.kind = DrawKind::Line;
    r.color = color;
    r.width = width * camera.PixelsPerUnit();
    r.points.reserve(points.size());
    for (Vec2 p : points) r.points.push_back(camera.WorldToScreenPoint(Vec3(p)).xy());
}

}  // namespace engine
