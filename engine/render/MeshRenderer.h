#pragma once
// Draws a triangle mesh in its object's space: vertex colours, texture coordinates and a
// texture from the material.
//
// Properties read from the property block over the shared material:
//   "_MainTex"          texture (sprite key); none: the vertex colours alone
//   "_WhiteColor"       colour added wherever the mesh covers (a hit flash)
//   "_SubtractiveColor" colour taken off the vertex colours before the texture
//   "_Tex", "_FrameValue", "_ColorToParse", "_MainColor"
//                       a bit-packed flip-book (eight frames per colour channel): with both a
//                       texture and a frame value, the texels whose byte in channel
//                       "_ColorToParse" (0..3) holds the bit of weight "_FrameValue" (2^k / 256)
//                       show in "_MainColor" times the vertex colours, the rest are clear
//   "_Cutoff"           an alpha cut-out of "_MainTex" (0..1): only texels whose alpha is
//                       above it show, so 1 hides the mesh and a rising value eats the
//                       texture from its faintest texels in
// A toon look is drawn this way without shaders: flat vertex colours, a flash on top.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/RenderComponent.h"

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;  ///< local units; z is ignored
    std::vector<Color> colors;   ///< one per vertex, or empty for white
    std::vector<Vec2> uv;        ///< one per vertex, or empty for (0, 0)
    std::vector<int> triangles;  ///< three indices into `vertices` per triangle

    /// A quad of `size` centred on the origin, white, with the whole texture on it.
    static Mesh Quad(Vec2 size);
};

class MeshRenderer : public RenderComponent {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kAdditiveColor = "_WhiteColor";
    static constexpr const char* kSubtractiveColor = "_SubtractiveColor";
    static constexpr const char* kBitTexture = "_Tex";
    static constexpr const char* kBitFrameValue = "_FrameValue";
    static constexpr const char* kBitChannel = "_ColorToParse";
    static constexpr const char* kBitColor = "_MainColor";
    static constexpr const char* kAlphaCutoff = "_Cutoff";

    Mesh mesh;
    Color color;  ///< multiplies every vertex colour

    /// A mesh that another component builds from its own state: after `MarkStale` the rebuild
    /// runs once, before the mesh is next read for drawing (recording, bounds) or through
    /// `CurrentMesh`. Headless nothing draws, so an animation nobody looks at costs nothing.
    /// The owner of the rebuild clears it (an empty function) before it goes.
    void SetRebuild(std::function<void(Mesh&)> rebuild) { rebuild_ = std::move(rebuild); }
    void MarkStale() { stale_ = true; }
    /// The mesh as it is drawn now. O(1), or the rebuild's cost when stale.
    const Mesh& CurrentMesh() const;

    /// Kept until the transform moves or the vertices change: O(vertices) to see that they
    /// did not, against O(vertices * depth) to map them.
    std::optional<Rect> WorldBounds() const override;

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;

private:
    // WorldBounds as last computed, and what it was computed from.
    struct Bounds {
        Rect rect;
        std::vector<Vec3> vertices;
        uint64_t transformVersion = 0;
        bool valid = false;
    };
    mutable Bounds bounds_;
    void Refresh() const;
    // A deferred write of `mesh`, so the readers that draw may run it.
    mutable std::function<void(Mesh&)> rebuild_;
    mutable bool stale_ = false;
};

}  // namespace engine
