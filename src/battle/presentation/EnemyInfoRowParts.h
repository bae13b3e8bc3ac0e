#pragma once
// The sizes and the left-aligned label that the enemy info panel's rows share.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "src/foundation/ZVText.h"

namespace enemyinforows {

constexpr float kIconSize = 0.5f;
constexpr float kCooldownWidth = 1.0f;
/// In front of the panel's background (order 0).
constexpr int kOrder = 2;
constexpr float kFontSize = 0.3f;

/// A left-aligned, already localized label whose left edge is at `leftCentre`, wrapping at `width`.
ZVText* Label(engine::Transform& parent, std::string_view name, engine::Vec2 leftCentre, float width);

}  // namespace enemyinforows
