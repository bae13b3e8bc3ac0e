#pragma once
// The small pieces the gauntlet's templates share: a label at a place, a row cell of a fixed
// size.

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/SubMenuParts.h"

namespace gauntletparts {

/// A label of `size` at (x, y) under `parent`, auto-sized up to `points`: the submenus' own.
using submenuparts::Text;

/// Gives `object` a rectangle of `size` that a layout group keeps.
inline void Fixed(engine::GameObject& object, engine::Vec2 size) {
    engine::RectTransform::On(object).SetSizeDelta(size);
    auto* element = object.AddComponent<engine::LayoutElement>();
    element->preferredWidth = size.x;
    element->preferredHeight = size.y;
}

}  // namespace gauntletparts
