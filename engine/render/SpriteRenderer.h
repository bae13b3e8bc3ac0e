#pragma once
// Draws a sprite centred on its object: plain, tinted, lit by an additive colour, nine-patch
// sliced, clipped by a rectangle, added onto what is below, or cut by a mask texture.
//
// Properties read from the property block over the shared material: "_MaskTex" (a texture
// that masks the sprite), "_OffsetPos" (x, y: where the mask sits) and "_OffsetScale" (its
// scale), as DrawMask describes.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  ///< the whole texture stretched over the size
    Sliced,  ///< nine-patch: corners keep their size, edges and centre stretch
};

class SpriteRenderer : public RenderComponent {
public:
    /// Texture pixels per world unit, which gives nine-patch borders their world size.
    static constexpr float kSpritePixelsPerUnit = 100;

    static constexpr const char* kMaskTexture = "_MaskTex";
    static constexpr const char* kMaskOffset = "_OffsetPos";
    static constexpr const char* kMaskScale = "_OffsetScale";

    SpriteRenderer() = default;
    SpriteRenderer(std::string collection, std::string name);

    /// Shows data/Sprites/<collection>/<name>.png; an empty name draws nothing. Raises
    /// onSpriteChanged.
    void SetSprite(std::string collection, std::string name);
    Event<> onSpriteChanged;
    const std::string& Collection() const { return collection_; }
    const std::string& SpriteName() const { return name_; }

    Color color;                        ///< multiplies the texture
    /// Added to every covered pixel after the tint, its alpha ignored: (0, 0, 0, a) adds
    /// nothing, white turns the sprite's silhouette white (a flash). Masked sprites take none.
    Color addColor = Color::Clear();
    Vec2 size{1, 1};                    ///< world units, before the object's scale
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteBorder border;                ///< nine-patch borders in texture pixels (Sliced)
    std::optional<Rect> clipRect;       ///< world units; nothing outside it is drawn
    bool additive = false;
    /// Draws the sprite's colours as their luminance (a black-and-white portrait); the tint
    /// and the added light apply after. Masked sprites keep their colours.
    bool greyscale = false;

    /// Kept until the transform or the size changes. O(1) then.
    std::optional<Rect> WorldBounds() const override;

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;

private:
    // WorldBounds as last computed, and what it was computed from.
    struct Bounds {
        Rect rect;
        Vec2 size;
        uint64_t transformVersion = 0;
        bool valid = false;
    };

    std::string collection_, name_, key_;
    mutable Bounds bounds_;
};

/// Appends a sprite record of `key` over the screen rectangle `rect`, tinted by `tint`: a
/// placeholder in the key's colour when the sprite does not exist (logged once, with
/// `context`). O(1) after the first lookup of the key.
DrawRecord& AppendSpriteRecord(std::vector<DrawRecord>& out, const std::string& key, Rect rect, Color tint,
                               std::string_view context);

}  // namespace engine
