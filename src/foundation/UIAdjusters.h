#pragma once
// Components that fit something to a rectangle: a child container scaled to fit inside it,
// and the sprite on the same object sized (with its collider) to it.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace UI {

/// Scales `childContainer` uniformly so that it fits this object's rectangle.
class ScaleChildAdjuster : public engine::Component {
public:
    engine::Handle<engine::RectTransform> childContainer;
    bool refreshing = false;

    /// Sets the child's x and y scale to the smaller of the two fit ratios.
    void RefreshSpriteSize();

protected:
    void Start() override;

private:
    engine::Subscription resize_;
};

/// Sizes the sprite renderer on the same object to the rectangle, stretched or keeping its
/// aspect, mirrored on request; optionally centres the pivot on the sprite and sizes a box
/// collider to match.
///
/// The sprite's own size is the renderer's size when the component is first enabled (its
/// size at scale 1); the "scale" applied is kept in SpriteScale() and drawn as the
/// renderer's size and flip flags.
class SpriteRectTransformAdjuster : public engine::Component {
public:
    float pixelToWorld = 100;
    bool adjustPivot = false, adjustCollider = false, adjustMask = false, preserveAspect = false;
    bool scaleSplicedSprites = false, flipVertical = false, flipHorizontal = false;
    engine::Handle<engine::SpriteRenderer> attachedSprite;
    bool refreshing = false;

    float horizontalBasedScale() const { return flipHorizontal ? -1.0f : 1.0f; }
    float verticalBasedScale() const { return flipVertical ? -1.0f : 1.0f; }

    void RefreshSpriteSize();
    /// Stores both flags, then refreshes.
    void FlipSprite(bool flipHorizontal, bool flipVertical);
    /// The scale last applied to the sprite (x and y may be negative: mirrored).
    engine::Vec3 SpriteScale() const { return spriteScale_; }

protected:
    void OnEnable() override;
    void OnDisable() override { resize_.Reset(); }

private:
    void ApplyScale(engine::SpriteRenderer& sprite, engine::Vec3 scale);

    engine::Subscription resize_;
    engine::Vec2 spriteSize_{};  // the sprite's size at scale 1, world units
    bool spriteSizeKnown_ = false;
    engine::Vec3 spriteScale_{1, 1, 1};
};

}  // namespace UI
