/*
 * Sizes the fill to the value's share and shifts it to stay at the frame's left end.
 */
#include "src/ui/options/OptionValueBar.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void OptionValueBar::SetValue(int value, int maximum) {
    // Floored first, because std::clamp needs its upper bound to be at least 0.
    maximum_ = std::max(maximum, 0);
    value_ = std::clamp(value, 0, maximum_);
    engine::SpriteRenderer* sprite = fill.Get();
    if (!sprite) return;
    const float width = fullWidth * Fraction();
    sprite->gameObject().SetActive(width > 0);
    sprite->size.x = width;
    // The fill grows from the frame's left end.
    engine::Vec3 at = sprite->transform().LocalPosition();
    // At half of a full width of 4: width 2, centre -1, left edge still -2.
    at.x = (width - fullWidth) / 2;
    sprite->transform().SetLocalPosition(at);
}
