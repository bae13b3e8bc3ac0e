#pragma once
// The small pieces the gauntlet's templates share: a label at a place, a row cell of a fixed
// size.

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace gauntletparts {

/// A label of `size` at (x, y) under `parent`, auto-sized up to `points`.
inline engine::Handle<ZVText> Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                                   float points, engine::TextAlign align = engine::TextAlign::Center) {
    ZVText* label = panelparts::Label(panelparts::Element(name, parent, size, x, y), points - 1, points);
    label->SetTextAlignmentOptions(align);
    return engine::Handle<ZVText>(label);
}

/// Gives `object` a rectangle of `size` that a layout group keeps.
inline void Fixed(engine::GameObject& object, engine::Vec2 size) {
    engine::RectTransform::On(object).SetSizeDelta(size);
    auto* element = object.AddComponent<engine::LayoutElement>();
    element->preferredWidth = size.x;
    element->preferredHeight = size.y;
}

}  // namespace gauntletparts
