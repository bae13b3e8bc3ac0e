#pragma once
// The small pieces the store's templates are made of: the ink of their texts on the cards'
// paper, a label, and a fixed size a layout group keeps.

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class ZVText;

namespace storeparts {

/// The ink of the texts on the paper of the cards and the header.
inline constexpr engine::Color kInk{0.24f, 0.16f, 0.1f, 1};

/// A label child `name` of `size` at (x, y), auto-sized up to `points`.
engine::Handle<ZVText> Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                            float points, bool localized = true);
/// Gives `object` the size `size` and a layout element that keeps it.
void Fixed(engine::GameObject& object, engine::Vec2 size);
/// A square button of a menu page, `name` of `size` at (x, y) in front of the page: its icon
/// over its caption (a localization id) in ink.
engine::Clickable* MenuButton(engine::GameObject& page, const char* name, engine::Vec2 size, float x, float y,
                              const char* icon, const char* caption);

}  // namespace storeparts
