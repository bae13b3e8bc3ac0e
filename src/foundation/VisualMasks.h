#pragma once
// Sprites cut by a mask texture, and the record that names a sprite by collection and id.
//
// SpriteMaskScript gives the sprite renderer on its object a mask material (one per
// collection and mask texture, shared by every sprite that uses the pair) and, in the
// renderer's own properties, where the mask sits for the current sprite. Textures are named
// by sprite key ("collection/name"), so a mask texture's name is its last part.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

/// Where a mask sits on one sprite: moved by (offsetPosX, offsetPosY) and scaled by
/// offsetScale, in the sprite's 0..1 texture space (see engine::DrawMask).
struct SpriteMaskSettings {
    static constexpr const char* kFolder = "SpriteMaskSettings/";
    static constexpr const char* kDefaultAsset = "Default";

    float offsetPosX = 0, offsetPosY = 0, offsetScale = 1;

    /// The asset "SpriteMaskSettings/<collection><mask name>/<sprite>", else the folder's
    /// "Default", else the values above. A document that is no JSON object is logged and
    /// skipped. O(asset size).
    static SpriteMaskSettings Load(std::string_view collection, std::string_view maskTextureName,
                                   std::string_view spriteName);
};

class SpriteMaskScript : public engine::Component {
public:
    // The sprite renderer reads the mask's three; the other two describe the sprite.
    static constexpr const char* kOffsetPos = engine::SpriteRenderer::kMaskOffset;
    static constexpr const char* kOffsetScale = engine::SpriteRenderer::kMaskScale;
    static constexpr const char* kMaskTex = engine::SpriteRenderer::kMaskTexture;
    static constexpr const char* kSpriteBounds = "_SpriteBounds";
    static constexpr const char* kIsRotated = "_IsRotated";

    std::string maskTexture;  ///< sprite key of the mask; empty: none
    engine::Handle<engine::SpriteRenderer> baseSprite;
    engine::MaterialPropertyBlock propertyBlock;

    /// Mask materials by collection and mask texture; a material no renderer holds any more
    /// is made again on next use.
    static std::unordered_map<std::string, std::weak_ptr<const engine::Material>> materialByCollectionAndMaskTexture;

    /// Gives the sprite its mask material and this sprite's placement. O(settings asset).
    void ApplyMask();

protected:
    void Awake() override;

private:
    static std::shared_ptr<const engine::Material> SourceMaterial();
    engine::Subscription spriteChanged_;
};

/// A sprite named by its collection and its 32-bit id there.
class SpriteInformation {
public:
    std::string collection;  ///< empty: no sprite
    uint32_t spriteId = 0;

    SpriteInformation() = default;
    /// Looks the id up by name in the collection.
    SpriteInformation(std::string collectionName, std::string_view spriteName);
    SpriteInformation(std::string collectionName, uint32_t id) : collection(std::move(collectionName)), spriteId(id) {}
    /// The renderer's current collection and sprite.
    explicit SpriteInformation(const engine::SpriteRenderer& sprite);

    bool IsValid() const { return !collection.empty(); }
    /// The sprite's name, or nothing when the collection has no sprite of that id.
    std::optional<std::string> SpriteName() const;
};
