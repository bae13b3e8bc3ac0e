#pragma once
// The looks every power-up shares, on the base template: the blob that immediate kinds show
// their icon in, the plain icon of the others, and the expiry badge with the turns left.
// Kinds that carry an object of their own (the ale cask, the ore mine, the scatter machine,
// the coin) find theirs in PowerUpObjects.h.

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class TextRenderer;
}

/// The names of the base template's parts.
struct PowerUpTemplateParts {
    static constexpr std::string_view Collider = "Collider";
    static constexpr std::string_view Blob = "Blob";
    static constexpr std::string_view RawIcon = "RawIcon";
    /// The icon sprite inside the blob and inside the plain icon.
    static constexpr std::string_view Icon = "Icon";
    static constexpr std::string_view Expiry = "Expiry";
};

/// The blob behind the icon of a power-up collected at first contact. Its wobble comes with
/// the art; until then it is a still disc.
class PowerUpBlobAnimationScript : public engine::Component {};

/// The badge with a power-up's turns left.
class ExpiryUIScript : public engine::Component {
public:
    /// Shows `count` on the badge.
    void SetExpiryTurnCount(int count);
    /// Scales the badge by (width, height): a large power-up keeps a badge of one cell's size.
    void SetNotificationBadgeScale(float width, float height);

protected:
    void Awake() override;

private:
    engine::TextRenderer* text_ = nullptr;
};
