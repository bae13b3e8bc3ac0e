#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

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

namespace {
bool TurnsAnywhere(const Transform& t) {
    for (const Transform* at = &t; at; at = at->Parent())
        if (at->LocalRotation() != 0) return true;
    return false;
}

// With no turn up the chain, each axis maps through a scale and a shift of that axis alone at
// every level, a monotonic map in floating point too, so the extremes of the mapped vertices
// are the mapped extremes of the vertices: the same box as mapping every vertex, from two
// points. Null where a value is not finite (a NaN vertex is skipped by the per-vertex walk).
std::optional<Rect> UnturnedBounds(const Transform& t, const std::vector<Vec3>& vertices) {
    Vec2 lo = vertices[0].xy(), hi = lo;
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    const Vec2 a = t.TransformPoint(lo).xy(), b = t.TransformPoint(hi).xy();
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)}, high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}
}  // namespace

void MeshRenderer::Refresh() const {
    if (!stale_ || !rebuild_) return;
    stale_ = false;
    // The deferred write the owner asked for, not a change of what this renderer is.
    rebuild_(const_cast<Mesh&>(mesh));
}

const Mesh& MeshRenderer::CurrentMesh() const {
    Refresh();
    return mesh;
}

std::optional<Rect> MeshRenderer::WorldBounds() const {
    Refresh();
    if (mesh.vertices.empty()) return std::nullopt;
    const Transform& t = transform();
    const std::vector<Vec3>& vertices = mesh.vertices;
    if (!TurnsAnywhere(t))
        if (std::optional<Rect> rect = UnturnedBounds(t, vertices)) return rect;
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
    Refresh();
    const size_t n = mesh.vertices.size();
    if (n == 0 || mesh.triangles.size() < 3) return;
    assert((mesh.colors.empty() || mesh.colors.size() == n) && "a mesh needs one colour per vertex or none");
    assert((mesh.uv.empty() || mesh.uv.size() == n) && "a mesh needs one uv per vertex or none");
    assert(mesh.triangles.size() % 3 == 0 && "a mesh's triangle list holds three indices per triangle");

    DrawRecord& r = out.emplace_back();
    r.kind = DrawKind::Mesh;
    if (auto texture = PropertyTexture(kMainTexture); texture && SpriteLibrary::Exists(*texture, gameObject().Name()))
        r.sprite = std::move(*texture);
    Color tint = color;
    std::optional<std::string> bits = PropertyTexture(kBitTexture);
    const std::optional<float> frameValue = PropertyFloat(kBitFrameValue);
    if (bits && frameValue && SpriteLibrary::Exists(*bits, gameObject().Name())) {
        r.sprite = std::move(*bits);
        // The weight 2^k / 256 names bit k; a weight between two bits reads as the nearer.
        const int bit = std::clamp(int(std::lround(std::log2(std::max(*frameValue, 1.0f / 512) * 256))), 0, 7);
        const int channel = std::clamp(int(std::lround(PropertyFloat(kBitChannel).value_or(0))), 0, 3);
        r.bitFrame = DrawBitFrame{channel, bit};
        tint = Color::Scale(tint, PropertyColor(kBitColor).value_or(Color::White()));
    } else if (const std::optional<float> cutoff = PropertyFloat(kAlphaCutoff); cutoff && !r.sprite.empty()) {
        if (*cutoff >= 1) {  // nothing is above it
            out.pop_back();
            return;
        }
        r.alphaCutoff = std::clamp(int(std::lround(*cutoff * 255)), 0, 255);
    }
    r.color = tint;
    r.addColor = PropertyColor(kAdditiveColor).value_or(Color::Clear());
    r.subtractColor = PropertyColor(kSubtractiveColor).value_or(Color::Clear());
    r.vertices.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        r.vertices.push_back({camera.PicturePoint(transform().TransformPoint(mesh.vertices[i])).xy(),
                              Color::Scale(c, tint),
                              mesh.uv.empty() ? Vec2{} : mesh.uv[i]});
    }
    r.indices.reserve(mesh.triangles.size());
    for (int index : mesh.triangles) {
        assert(index >= 0 && size_t(index) < n && "a mesh's triangle names a vertex it does not have");
        r.indices.push_back(index);
    }
}

}  // namespace engine
