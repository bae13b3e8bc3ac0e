#pragma once
// A lightning flash drawn as a jagged line: the shared part of the crit bolt and the
// lightning conductor's bolt. The line lies in its object's space along +y, starting at the
// origin; each point after the first is pushed sideways at random and a little further along
// at random, so no two flashes look alike. The flash then fades with a flicker while its
// object thins along the bolt and widens across it.
//
// The draws come from the engine's cosmetic generator: a flash never changes a battle.

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

class BoltFlash {
public:
    /// Colours both ends of `line` in `color` at full opacity, lays its points out over
    /// `length` with sideways offsets of up to `amplitudeX`, and resets its object's scale to
    /// 1. The line keeps its number of points (at least two). O(points).
    void Start(engine::LineRenderer& line, engine::Color color, float length, float amplitudeX);
    /// One frame of the fade, while the line's start alpha is above 0: the alpha drops by
    /// `alphaReduction` per second and both ends show it plus one flicker in [-0.2, 0.2]; the
    /// object's scale loses `scaleReduction` per second along y and gains it along x. False,
    /// changing nothing, once the flickered alpha has reached 0.
    bool Fade(engine::LineRenderer& line, float deltaTime, float alphaReduction, float scaleReduction);

    engine::Color currentBoltColor;  ///< the colour before the flicker
    engine::Color tmpOffsetColor;    ///< the flickered colour shown
    engine::Vec3 tmpOffsetScale{1, 1, 1};
};
