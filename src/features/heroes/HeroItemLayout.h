#pragma once
// Placing the rows and tiles the item and rune panels make from templates once they are open:
// a template's root lies at its rectangle's anchored position, in front of its container, and
// on the container's layer, the one the camera that draws the panel draws.

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/PanelParts.h"

namespace heroitems {

/// Puts `row` at `at` within its parent, kFrontZ in front of it, on the parent's layer.
inline void Place(engine::GameObject& row, engine::Vec2 at) {
    if (const engine::Transform* parent = row.transform().Parent()) row.SetLayerRecursively(parent->gameObject().Layer());
    row.transform().SetLocalPosition({at.x, at.y, panelparts::kFrontZ});
    engine::RectTransform::On(row).SetAnchoredPosition(at);
}

/// The x of item `i` of `count` items `step` apart, centred on 0.
inline float CentredX(size_t i, size_t count, float step) { return step * (float(i) - float(count - 1) / 2); }

}  // namespace heroitems
