#pragma once
// Builders the HUD's bars share in their templates: a strip that fills from its left end,
// and a number with a drop shadow that stays readable over any background.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"

namespace barparts {

/// A pivot object named `name` under `parent` at `position`, holding the sprite
/// `collection`/`sprite` over its local 0..`width` in x (`height` tall): scaling the pivot's
/// x shortens the strip towards its left end.
engine::GameObject* Strip(engine::Transform& parent, std::string_view name, std::string_view collection,
                          std::string_view sprite, engine::Vec3 position, float height, int order, float width = 1);
/// The strip's sprite.
engine::SpriteRenderer* StripSprite(const engine::GameObject& strip);

/// A centred text and its shadow (drawn just behind, offset down-right) under `parent`.
struct ShadowedText {
    engine::TextRenderer* text = nullptr;
    engine::TextRenderer* shadow = nullptr;
};
ShadowedText Number(engine::Transform& parent, std::string_view name, engine::Vec3 position, float fontSize, int order);

}  // namespace barparts
