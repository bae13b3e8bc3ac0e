#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

Mesh Mesh::Quad(Vec2 size) {
    float hx = size.x / 2, hy = size.y / 2;
    Mesh quad;
    quad.vertices = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    return quad;
}

std::optional<Rect> MeshRenderer::WorldBounds() const {
    if (mesh.vertices.empty()) return std::nullopt;
    const Transform& t = transform();
    const std::vector<Vec3>& vertices = mesh.vertices;
    // Bits, not values, so that a vertex moved by a -0 or a NaN counts as a change.
    if (bounds_.valid && bounds_.transformVersion == t.WorldVersion() && bounds_.vertices.size() == vertices.size() &&
        std::memcmp(bounds_.vertices.data(), vertices.data(), vertices.size() * sizeof(Vec3)) == 0)
        return bounds_.rect;
    Vec2 lo = t.TransformPoint(vertices[0]).xy(), hi = lo;
    for (Vec3 v : vertices) {
        Vec2 p = t.TransformPoint(v).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    bounds_.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    bounds_.vertices = vertices;
    bounds_.transformVersion = t.WorldVersion();
    bounds_.valid = true;
    return bounds_.rect;
}

void MeshRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    const size_t n = mesh.vertices.size();
    if (n == 0 || mesh.triangles.size() < 3) return;
    assert((mesh.colors.empty() || mesh.colors.size() == n) && "a mesh needs one colour per vertex or none");
    assert((mesh.uv.empty() || mesh.uv.size() == n) && "a mesh needs one uv per vertex or none");
    assert(mesh.triangles.size() % 3 == 0 && "a mesh's triangle list holds three indices per triangle");

    DrawRecord& r = out.emplace_back();
    r.kind = DrawKind::Mesh;
    r.color = color;
    if (auto texture = PropertyTexture(kMainTexture); texture && SpriteLibrary::Exists(*texture, gameObject().Name()))
        r.sprite = *texture;
    r.addColor = PropertyColor(kAdditiveColor).value_or(Color::Clear());
    r.subtractColor = PropertyColor(kSubtractiveColor).value_or(Color::Clear());
    r.vertices.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        r.vertices.push_back({camera.WorldToScreenPoint(transform().TransformPoint(mesh.vertices[i])).xy(),
                              Color::Scale(c, color),
                              mesh.uv.empty() ? Vec2{} : mesh.uv[i]});
    }
    r.indices.reserve(mesh.triangles.size());
    for (int index : mesh.triangles) {
        assert(index >= 0 && size_t(index) < n && "a mesh's triangle names a vertex it does not have");
        r.indices.push_back(index);
    }
}

}  // namespace engine
