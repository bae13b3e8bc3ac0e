#pragma once
// Draws a sprite centred on its object: plain, tinted, nine-patch sliced, clipped by a
// rectangle, or added onto what is below.

#include <optional>
#include <string>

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

    SpriteRenderer() = default;
    SpriteRenderer(std::string collection, std::string name);

    /// Shows data/Sprites/<collection>/<name>.png; an empty name draws nothing.
    void SetSprite(std::string collection, std::string name);
    const std::string& Collection() const { return collection_; }
    const std::string& SpriteName() const { return name_; }

    Color color;                        ///< multiplies the texture
    Vec2 size{1, 1};                    ///< world units, before the object's scale
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteBorder border;                ///< nine-patch borders in texture pixels (Sliced)
    std::optional<Rect> clipRect;       ///< world units; nothing outside it is drawn
    bool additive = false;

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;

private:
    std::string collection_, name_, key_;
};

}  // namespace engine
