/*
 * Cuts sprites by a mask texture and resolves sprite names to ids and back. When a sprite changes,
 * the component finds or builds the material for its collection and mask, then loads that sprite's
 * mask placement. Data shared by many sprites goes into the material, while placement goes into
 * the renderer's property block, so differing offsets do not need separate materials. The material
 * cache is static and holds weak references, so the renderers decide how long a material lives.
 */
#include "src/foundation/VisualMasks.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {
constexpr const char* kMaskMaterialName = "SpriteMask";

// "ui/round" gives "round", and a key without a slash comes back whole. The result is a view into
// the caller's string, which must outlive it.
std::string_view LastPart(std::string_view key) {
    auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

// A missing asset is silent, since most sprites may rely on the default; a malformed one is
// logged. Both return nothing, so the caller falls back the same way.
std::optional<engine::Dictionary> ReadSettings(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    auto parsed = engine::Value::FromJson(*text);
    if (!parsed.Ok() || !parsed.Value().IsDictionary()) {
        ZVDebug::LogError("[SpriteMaskSettings] " + path + " is not a JSON object; skipped");
        return std::nullopt;
    }
    return parsed.Value().AsDictionary();
}
}  // namespace

SpriteMaskSettings SpriteMaskSettings::Load(std::string_view collection, std::string_view maskTextureName,
                                            std::string_view spriteName) {
    // Collection and mask name are joined without a separator: "hud", "round" and "coin" lead to
    // "SpriteMaskSettings/hudround/coin".
    std::string own = std::string(kFolder) + std::string(collection) + std::string(maskTextureName) + "/" +
                      std::string(spriteName);
    auto values = ReadSettings(own);
    // The fallback is for the whole document, not per key: a key absent from the sprite's own
    // asset takes the struct's initial value, not the one in the default asset.
    if (!values) values = ReadSettings(std::string(kFolder) + kDefaultAsset);
    SpriteMaskSettings settings;
    if (!values) return settings;
    settings.offsetPosX = ZVTool::GetValueOrDefault<float>("offsetPosX", *values, settings.offsetPosX);
    settings.offsetPosY = ZVTool::GetValueOrDefault<float>("offsetPosY", *values, settings.offsetPosY);
    settings.offsetScale = ZVTool::GetValueOrDefault<float>("offsetScale", *values, settings.offsetScale);
    return settings;
}

std::unordered_map<std::string, std::weak_ptr<const engine::Material>> SpriteMaskScript::materialByCollectionAndMaskTexture;

std::shared_ptr<const engine::Material> SpriteMaskScript::SourceMaterial() {
    // Built on first use and then kept; it is const because it serves as the template that
    // ApplyMask copies.
    static const auto source = std::make_shared<const engine::Material>(engine::Material{kMaskMaterialName, {}});
    return source;
}

void SpriteMaskScript::Awake() {
    if (!baseSprite) baseSprite = engine::Handle<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
    // Placement depends on the sprite's name, so a sprite change has to run ApplyMask again. The
    // member subscription ties the callback, which captures this, to the component.
    if (engine::SpriteRenderer* sprite = baseSprite.Get())
        spriteChanged_ = sprite->onSpriteChanged.Subscribe([this] { ApplyMask(); });
    ApplyMask();
}

void SpriteMaskScript::ApplyMask() {
    if (maskTexture.empty()) {
        ZVDebug::LogWarning("No Mask Texture Assigned");
        return;
    }
    engine::SpriteRenderer* sprite = baseSprite.Get();
    if (!sprite || sprite->Collection().empty() || sprite->SpriteName().empty()) return;

    // A separator keeps "ab" + "c/m" and "a" + "bc/m" apart.
    std::string key = sprite->Collection() + "\n" + maskTexture;
    // A new key inserts an empty weak pointer, and an expired entry also locks to null, so both
    // cases lead to building the material below.
    std::shared_ptr<const engine::Material> material = materialByCollectionAndMaskTexture[key].lock();
    if (!material) {
        // No "_MainTex": a sprite is its own texture here, which the renderer draws itself.
        auto made = std::make_shared<engine::Material>(*SourceMaterial());
        // The mask is set while the copy is still mutable; from here on it is shared as const.
        made->properties.SetTexture(kMaskTex, maskTexture);
        material = made;
        materialByCollectionAndMaskTexture[key] = material;
    }
    // This shared reference keeps the material alive after the local one ends, as the cache entry
    // does not.
    sprite->sharedMaterial = material;

    SpriteMaskSettings settings = SpriteMaskSettings::Load(sprite->Collection(), LastPart(maskTexture), sprite->SpriteName());
    propertyBlock.SetVector(kOffsetPos, {settings.offsetPosX, settings.offsetPosY, 0, 0});
    propertyBlock.SetFloat(kOffsetScale, settings.offsetScale);
    // A sprite is its whole texture and never turned in an atlas: corners (0,0) to (1,1).
    propertyBlock.SetVector(kSpriteBounds, {0, 1, 1, 0});
    propertyBlock.SetFloat(kIsRotated, 0);
    sprite->SetPropertyBlock(propertyBlock);
}

// The name lookup reads the member, not the moved-from parameter. That relies on collection being
// declared before spriteId, since members initialise in declaration order.
SpriteInformation::SpriteInformation(std::string collectionName, std::string_view spriteName)
    : collection(std::move(collectionName)), spriteId(engine::SpriteLibrary::SpriteId(collection, spriteName)) {}

SpriteInformation::SpriteInformation(const engine::SpriteRenderer& sprite)
    : SpriteInformation(sprite.Collection(), std::string_view(sprite.SpriteName())) {}

std::optional<std::string> SpriteInformation::SpriteName() const {
    // An empty collection means no sprite, so the library is not asked.
    if (!IsValid()) return std::nullopt;
    return engine::SpriteLibrary::SpriteName(collection, spriteId);
}
