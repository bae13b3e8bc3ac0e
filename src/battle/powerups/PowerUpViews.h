#pragma once
// The looks every power-up shares, on the base template: the blob that immediate kinds show
// their icon in, the plain icon of the others, and the expiry badge with the turns left.
// Kinds that carry an object of their own (the ale cask, the ore mine, the scatter machine,
// the coin) find theirs in PowerUpObjects.h.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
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

/// The blob behind the icon of a power-up collected at first contact: a mesh that wobbles,
/// each vertex pushed in and out of its resting place by noise that drifts with game time.
class PowerUpBlobAnimationScript : public engine::Component {
public:
    /// Set by the template: how fast the wobble drifts, how far it pushes, how fine it is.
    float DefaultSpeedModifier = 1;
    float DefaultAmplitude = 0.15f;
    float Detail = 1;

protected:
    /// Keeps the resting shape of the mesh.
    void Start() override;
    /// Every vertex v of the resting shape becomes v x ((n - 0.5) x amplitude + 1), with n the
    /// noise at (t x speed + v.x x Detail, t x speed / 2 + v.y x Detail). O(vertices).
    void Update() override;

private:
    engine::MeshRenderer* Mesh() const;

    std::vector<engine::Vec3> originalVertices;
    float speedModifier = 0;
    float amplitude = 0;
};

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
