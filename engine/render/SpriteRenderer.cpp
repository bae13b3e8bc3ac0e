#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string collection, std::string name) {
    SetSprite(std::move(collection), std::move(name));
}

void SpriteRenderer::SetSprite(std::string collection, std::string name) {
    key_ = name.empty() ? std::string() : SpriteLibrary::Key(collection, name);
    collection_ = std::move(collection);
    name_ = std::move(name);
}

void SpriteRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (key_.empty()) return;
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    float ppu = camera.PixelsPerUnit();
    Vec3 centre = camera.WorldToScreenPoint(t.Position());
    float w = size.x * sx * ppu, h = size.y * sy * ppu;

    DrawRecord& r = out.emplace_back();
    bool exists = SpriteLibrary::Exists(key_, gameObject().Name());
    r.kind = exists ? DrawKind::Sprite : DrawKind::Placeholder;
    Color base = exists ? Color::White() : SpriteLibrary::PlaceholderColor(key_);
    r.color = {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
    r.sprite = key_;
    r.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    r.rotation = t.Rotation();
    // A negative scale mirrors the sprite, as it would mirror a child's position.
    r.flipX = flipX != (scale.x < 0);
    r.flipY = flipY != (scale.y < 0);
    r.additive = additive;
    if (drawMode == SpriteDrawMode::Sliced) {
        r.sliced = true;
        r.sliceSource = border;
        float kx = ppu * sx / kSpritePixelsPerUnit, ky = ppu * sy / kSpritePixelsPerUnit;
        r.sliceScreen = {border.left * kx, border.bottom * ky, border.right * kx, border.top * ky};
    }
    if (clipRect) r.clip = camera.WorldToScreenRect(*clipRect);
}

}  // namespace engine
