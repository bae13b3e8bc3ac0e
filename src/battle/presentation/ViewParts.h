#pragma once
// The small builders the battle's view templates share: a sprite on an object, or on a new
// child named after the sprite (the placeholder look names every part by its sprite); and the
// random scatter their shakes use.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace viewparts {

/// Adds the sprite `collection`/`name` to `object`, `size` world units, drawn at `order`.
engine::SpriteRenderer* Sprite(engine::GameObject& object, std::string_view collection, std::string_view name,
                               engine::Vec2 size, int order = 0);
/// The same on a new child of `parent` named `name`.
engine::SpriteRenderer* SpritePart(engine::Transform& parent, std::string_view collection, std::string_view name,
                                   engine::Vec2 size, int order = 0);
/// A uniform point inside the unit circle from the cosmetic generator: a shake or a scatter
/// is no gameplay and must not shift the gameplay draws.
engine::Vec2 InsideUnitCircle();

}  // namespace viewparts
