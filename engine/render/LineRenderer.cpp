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
    if (!texture.empty()) {
        // The texture runs by the world length, so that zooming keeps its tiles on the line.
        // A line record's vertices are otherwise unused: each point's u rides in its vertex.
        r.sprite = texture;
        r.vertices.reserve(points.size());
        float travelled = 0;
        Vec3 previous = useWorldSpace ? Vec3(points[0]) : transform().TransformPoint(Vec3(points[0]));
        for (Vec2 p : points) {
            const Vec3 world = useWorldSpace ? Vec3(p) : transform().TransformPoint(Vec3(p));
            travelled += Vec2::Distance(previous.xy(), world.xy());
            previous = world;
            r.vertices.push_back({.uv = {textureOffset + travelled * textureScale, 0}});
        }
    }
    if (!colorGradient && !widthCurve) return;
    // The fractions run by the length drawn, as the two-colour line's blend does.
    std::vector<float> along(r.points.size(), 0);
    for (size_t i = 1; i < r.points.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(r.points[i - 1], r.points[i]);
    const float length = along.back();
    for (float& f : along) f = length > 0 ? f / length : 0;
    for (float f : along) {
        if (colorGradient) r.pointColors.push_back(Color::Scale(colorGradient->Evaluate(f), color));
        if (widthCurve) r.pointWidths.push_back(r.width * widthCurve->Evaluate(f));
    }
}

}  // namespace engine
