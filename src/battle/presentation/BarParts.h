#pragma once
// Builders the HUD's bars and counters share in their templates: a strip that fills from its
// left end, a number with a drop shadow that stays readable over any background, and a label
// whose words its owner writes.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

namespace barparts {

/// A pivot object named `name` under `parent` at `position`, holding the sprite
/// `collection`/`sprite` over its local 0..`width` in x (`height` tall): scaling the pivot's
/// x shortens the strip towards its left end.
engine::GameObject* Strip(engine::Transform& parent, std::string_view name, std::string_view collection,
                          std::string_view sprite, engine::Vec3 position, float height, int order, float width = 1);
/// The strip's sprite.
engine::SpriteRenderer* StripSprite(const engine::GameObject& strip);

/// A team bar's frame: the sprite `collection`/`frame` of `frameSize` centred on `parent`,
/// and just in front of it a fill area `width` wide from the frame's left end, whose local
/// x 0..1 spans the bar (the area, for the bar's strips).
engine::Transform& FramedFillArea(engine::Transform& parent, std::string_view collection, std::string_view frame,
                                  engine::Vec2 frameSize, int frameOrder, float width);

/// A centred text and its shadow (drawn just behind, offset down-right) under `parent`.
struct ShadowedText {
    engine::TextRenderer* text = nullptr;
    engine::TextRenderer* shadow = nullptr;
};
ShadowedText Number(engine::Transform& parent, std::string_view name, engine::Vec3 position, float fontSize, int order);

/// A centred label named `name` under `parent` at `position`, `fontSize` world units, drawn at
/// `order`; its owner writes numbers and localized words into it itself (no translation).
ZVText* Label(engine::Transform& parent, std::string_view name, engine::Vec3 position, float fontSize, int order);

}  // namespace barparts
