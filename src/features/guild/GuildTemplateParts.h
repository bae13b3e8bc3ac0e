#pragma once
// The pieces the guild's templates share: labels in the guild's two inks, fixed-size rows for
// the layout groups, and sprites of another collection than the UI one.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/ui/PanelFields.h"
#include "src/ui/PanelParts.h"

namespace guildparts {

/// Pale writing on the dark panel bodies, dark writing on the pale rows and boxes.
inline constexpr engine::Color kBodyInk{0.97f, 0.93f, 0.85f, 1};
inline constexpr engine::Color kInk{0.22f, 0.16f, 0.12f, 1};
inline constexpr engine::Color kHintInk{0.45f, 0.40f, 0.36f, 1};
inline constexpr panelparts::InputLook kInputLook{kInk, kHintInk, 3.2f};

/// A label of `size` at (x, y), shrinking from `points` to fit.
inline ZVText* Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y, float points,
                    engine::Color ink, engine::TextAlign align = engine::TextAlign::Center) {
    ZVText* label = panelparts::Label(panelparts::Element(name, parent, size, x, y), points * 0.6f, points);
    label->SetColour(ink);
    label->SetTextAlignmentOptions(align);
    return label;
}

/// A sprite of `collection` filling a part of `size` at (x, y).
inline engine::SpriteRenderer* Picture(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                                       std::string_view collection, std::string_view spriteName) {
    engine::SpriteRenderer* sprite = panelparts::Sprite(panelparts::Element(name, parent, size, x, y), spriteName);
    sprite->SetSprite(std::string(collection), std::string(spriteName));
    return sprite;
}

using storeparts::Fixed;

}  // namespace guildparts
