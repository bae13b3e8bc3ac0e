#pragma once
// The flash of a critical hit: a lightning bolt drawn as a jagged line, placed on effect
// templates (the pooled crit effect carries one). Every time its object is enabled it draws a
// new bolt at a new slant and fades it with a flicker; a pooled effect is enabled at every
// hand-out, so every crit gets its own bolt. The owner disables or removes the object.

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "src/battle/presentation/BoltFlash.h"

class CritBoltScript : public engine::Component {
public:
    /// Width multipliers of the flash: wide for its first two frames, then thin.
    static constexpr float FlashWidthMultiplier = 6;
    static constexpr float TrailWidthMultiplier = 0.6f;
    /// The frame of the flash from which it is thin.
    static constexpr int ThinFrame = 3;

    // ---- set by the template ----
    float boltSize = 1;                           ///< the bolt's length along its local y axis
    engine::Handle<engine::LineRenderer> bolt;    ///< its point count is the template's
    engine::Vec2 amplitude{};                     ///< x: the largest sideways offset of a point
    engine::Color boltColor = engine::Color::White();
    float lineWidth = 0.02f;                      ///< the line's width at a width multiplier of 1
    float botRotation = 0;                        ///< degrees about z, drawn anew on every enable
    float alphaReductionAmount = 1.5f;            ///< alpha lost per second
    float scaleReductionAmount = 0.03f;           ///< scale change per second

    // ---- the running flash ----
    BoltFlash flash;
    int loopCount = 0;

protected:
    void OnEnable() override;
    void Update() override;
};

/// Adds a crit bolt (placeholder line, 2 units long, 6 points) under `parent`.
CritBoltScript* AddCritBolt(engine::Transform& parent);
