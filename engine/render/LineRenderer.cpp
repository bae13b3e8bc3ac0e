#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (points.size() < 2) return;
    DrawRecord& r = out.emplace_back();
    r.kind = DrawKind::Line;
    r.color = color;
    r.endColor = endColor;
    r.width = width * camera.PixelsPerUnit();
    r.points.reserve(points.size());
    for (Vec2 p : points) {
        const Vec3 world = useWorldSpace ? Vec3(p) : transform().TransformPoint(Vec3(p));
        r.points.push_back(camera.PicturePoint(world).xy());
    }
}

}  // namespace engine
