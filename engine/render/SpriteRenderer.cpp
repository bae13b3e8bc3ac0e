/*
 * Describes a sprite as a draw record for a camera, without loading a texture. SetSprite builds
 * the key that recording and bounds depend on, and an empty key yields neither. Record measures
 * the sprite in the camera's picture, lets AppendSpriteRecord choose between sprite and
 * placeholder, then adds turn, flips, slicing, clip and mask to the record it returns. WorldBounds
 * works separately in world units and caches its result.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string collection, std::string name) {
    SetSprite(std::move(collection), std::move(name));
}

void SpriteRenderer::SetSprite(std::string collection, std::string name) {
    // The key is built before the strings are moved from, and the event comes last so that
    // listeners see the new sprite.
    key_ = name.empty() ? std::string() : SpriteLibrary::Key(collection, name);
    collection_ = std::move(collection);
    name_ = std::move(name);
    onSpriteChanged.Invoke();
}

DrawRecord& AppendSpriteRecord(std::vector<DrawRecord>& out, const std::string& key, Rect rect, Color tint,
                               std::string_view context) {
    // The reference returned points into the vector, so it is good only until the next append.
    DrawRecord& r = out.emplace_back();
    bool exists = SpriteLibrary::Exists(key, context);
    if (!exists) SpriteLibrary::LogPlaceholder(key, context);
    r.kind = exists ? DrawKind::Sprite : DrawKind::Placeholder;
    Color base = exists ? Color::White() : SpriteLibrary::PlaceholderColor(key);
    r.color = Color::Scale(base, tint);
    r.sprite = key;
    r.rect = rect;
    return r;
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (key_.empty()) return std::nullopt;
    const Transform& t = transform();
    // The size is compared byte by byte, so even a NaN matches itself. A zero of the other sign
    // merely causes a recalculation.
    if (bounds_.valid && bounds_.transformVersion == t.WorldVersion() &&
        std::memcmp(&bounds_.size, &size, sizeof size) == 0)
        return bounds_.rect;
    // The turned rectangle's bounding box.
    Vec3 scale = t.LossyScale();
    Vec2 half{size.x * std::abs(scale.x) / 2, size.y * std::abs(scale.y) / 2};
    float turn = t.Rotation() * 0.017453292519943295f;
    float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    // A 4 by 2 sprite at scale 1 turned by 90 degrees has half (2, 1) and extent (1, 2), so its
    // box is 2 wide and 4 high.
    Vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
    Vec2 centre = t.Position().xy();
    bounds_ = {{centre.x - extent.x, centre.y - extent.y, 2 * extent.x, 2 * extent.y}, size, t.WorldVersion(), true};
    return bounds_.rect;
}

void SpriteRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (key_.empty()) return;
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    float ppu = camera.PixelsPerUnit();
    Vec3 centre = camera.PicturePoint(t.Position());
    float w = size.x * sx * ppu, h = size.y * sy * ppu;

    // Width and height use the scale without its sign, so a mirrored object still gets a positive
    // rectangle around its centre.
    DrawRecord& r = AppendSpriteRecord(out, key_, {centre.x - w / 2, centre.y - h / 2, w, h}, color, gameObject().Name());
    r.rotation = t.Rotation();
    // A negative scale mirrors the sprite, as it would mirror a child's position.
    r.flipX = flipX != (scale.x < 0);
    // On both axes a set flip and a negative scale cancel out.
    r.flipY = flipY != (scale.y < 0);
    r.additive = additive;
    r.greyscale = greyscale;
    r.addColor = addColor;
    if (drawMode == SpriteDrawMode::Sliced) {
        r.sliced = true;
        r.sliceSource = border;
        // Borders go from texture pixels to world units to picture pixels: 20 pixels at scale 1
        // and 50 pixels per unit become 20 * 50 / 100 = 10. The size plays no part, so stretching
        // leaves corners alone.
        float kx = ppu * sx / kSpritePixelsPerUnit, ky = ppu * sy / kSpritePixelsPerUnit;
        r.sliceScreen = {border.left * kx, border.bottom * ky, border.right * kx, border.top * ky};
    }
    // The clip is already in world units, so the object's own position and scale are not applied
    // to it.
    if (clipRect) r.clip = camera.PictureRect(*clipRect);
    if (auto mask = PropertyTexture(kMaskTexture)) {
        // Offset and scale are read only when there is a mask texture, and default to no offset
        // and a scale of 1.
        Vec4 offset = PropertyVector(kMaskOffset).value_or(Vec4{});
        r.mask = DrawMask{std::move(*mask), {offset.x, offset.y}, PropertyFloat(kMaskScale).value_or(1.0f)};
    }
}

}  // namespace engine
