#pragma once
// Placing the rows and tiles the item and rune panels make from templates: a template's root
// lies at its rectangle's anchored position, in front of its container.

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/PanelParts.h"

namespace heroitems {

/// Puts `row` at `at` within its parent, kFrontZ in front of it.
inline void Place(engine::GameObject& row, engine::Vec2 at) {
    row.transform().SetLocalPosition({at.x, at.y, panelparts::kFrontZ});
    engine::RectTransform::On(row).SetAnchoredPosition(at);
}

/// The x of item `i` of `count` items `step` apart, centred on 0.
inline float CentredX(size_t i, size_t count, float step) { return step * (float(i) - float(count - 1) / 2); }

}  // namespace heroitems
