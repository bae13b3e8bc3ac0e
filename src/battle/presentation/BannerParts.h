#pragma once
// The small builders the banner and victory-screen templates share: a sprite or a text label
// on a new child placed at a local position, drawn at a sorting order above the board and the
// HUD bar.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

namespace bannerparts {

/// Banners draw above everything of the battle but the screen transition.
constexpr int kBannerSortingLayer = 5;

struct SpriteName {
    std::string collection;
    std::string name;  ///< empty: nothing drawn until a sprite is set
};

/// A new child `name` of `parent` at `position` showing `sprite` over `size` world units.
engine::SpriteRenderer* Sprite(engine::Transform& parent, const std::string& name, const SpriteName& sprite,
                               engine::Vec2 size, engine::Vec3 position, int order);
/// A new child `name` of `parent` at `position` with a centred label of `fontSize` world
/// units, showing a localization id until skipLocalization is set.
ZVText* Label(engine::Transform& parent, const std::string& name, engine::Vec3 position, float fontSize, int order);

}  // namespace bannerparts
